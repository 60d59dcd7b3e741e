# The translations of the board's forms and its console glyphs. They go into the board, not into setup.fv.
file(GLOB_RECURSE all_strings CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/board/strings/*.strings strings/*.strings)
zentor_generate(board_languages OUTPUT ${DATA_OUT}/board_languages.inc
  COMMAND ${PYTHON} ${TOOLS}/compile_board_languages.py ${PROJECT_SOURCE_DIR}/board/strings
    ${DATA_OUT}/board_languages.inc --setup-strings ${CMAKE_CURRENT_SOURCE_DIR}/strings
    --font ${FONT_COLLECTION} --unifont ${CONSOLE_FONT}
  DEPENDS ${TOOLS}/compile_board_languages.py ${TOOLS}/compile_strings.py ${all_strings})
