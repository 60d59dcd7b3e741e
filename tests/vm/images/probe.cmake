# probe_board.efi: the board with the probe's volume in place of setup's.
include(${CMAKE_CURRENT_LIST_DIR}/probe/data.cmake)
zentor_uefi_image(probe driver SOURCES ${probe}/driver.cpp ${probe}/probe.cpp board/firmware/debug_port.cpp
  driver/firmware/hardware.cpp
  LINK gui board lzma HII ${probe_out}.hii)
zentor_probe_volume(${PROJECT_BINARY_DIR}/probe.efi)
add_dependencies(probe_volume probe_efi)
zentor_board_image(probe_board ${probe_out}.fv probe_volume)
