zentor_uefi_image(test_loader application
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_loader/main.cpp board/firmware/debug_port.cpp)
