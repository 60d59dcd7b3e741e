# The compiled setup data, a section of the driver's own file. It holds the pages of the board's main form set,
# so a program that runs at build time writes that form set out first.
file(GLOB form_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/board/forms/*.cpp)
add_executable(export_board_forms ${TOOLS}/export_board_forms.cpp ${form_sources} ${PROJECT_SOURCE_DIR}/board/ifr_builder.cpp)
target_link_libraries(export_board_forms PRIVATE base)
target_link_options(export_board_forms PRIVATE LINKER:--gc-sections)

file(GLOB compiler_modules CONFIGURE_DEPENDS ${TOOLS}/setup_data/*.py)
zentor_generate(setup_data OUTPUT ${DATA_OUT}/setup_data.bin
  COMMAND export_board_forms ${DATA_OUT}/board_forms.ifr
  COMMAND ${PYTHON} ${TOOLS}/compile_setup_data.py ${CMAKE_CURRENT_SOURCE_DIR}/setup_data.toml
    ${DATA_OUT}/setup_data.bin --forms ${DATA_OUT}/board_forms.ifr
  DEPENDS export_board_forms ${TOOLS}/compile_setup_data.py ${compiler_modules}
    ${CMAKE_CURRENT_SOURCE_DIR}/setup_data.toml)
zentor_driver_section(FE612B72-203C-47B1-8560-A66D946EB371 ${DATA_OUT}/setup_data.bin)
