# The compiled setup data, a section of the driver's own file.
file(GLOB compiler_modules CONFIGURE_DEPENDS ${TOOLS}/setup_data/*.py)
zentor_generate(setup_data OUTPUT ${DATA_OUT}/setup_data.bin
  COMMAND ${PYTHON} ${TOOLS}/compile_setup_data.py ${CMAKE_CURRENT_SOURCE_DIR}/setup_data.toml ${DATA_OUT}/setup_data.bin
  DEPENDS ${TOOLS}/compile_setup_data.py ${compiler_modules} ${CMAKE_CURRENT_SOURCE_DIR}/setup_data.toml)
zentor_driver_section(FE612B72-203C-47B1-8560-A66D946EB371 ${DATA_OUT}/setup_data.bin)
