# The fonts, all cut from one Debian font: three files of the volume, and the one that is built into the program.

function(zentor_font name)
  zentor_generate(${name}_font OUTPUT ${DATA_OUT}/${name}.ttf
    COMMAND ${PYTHON} ${TOOLS}/make_font.py ${FONT_COLLECTION} ${DATA_OUT}/${name}.ttf ${ARGN}
    DEPENDS ${TOOLS}/make_font.py ${FONT_COLLECTION})
endfunction()

zentor_font(default)
zentor_font(monospace --face 1 --western)
zentor_font(western --western)
zentor_volume_file(10131007-9EDD-469F-A07A-6D875C1FF85F ${DATA_OUT}/default.ttf)
zentor_volume_file(F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1 ${DATA_OUT}/monospace.ttf)
zentor_volume_file(5C617E2E-B148-41C2-A6BA-886BC6A09420 ${DATA_OUT}/western.ttf)

zentor_generate(built_in_font OUTPUT ${DATA_OUT}/built_in_font.inc
  COMMAND ${PYTHON} ${TOOLS}/make_font.py ${FONT_COLLECTION} ${DATA_OUT}/built_in_font.inc --western
  DEPENDS ${TOOLS}/make_font.py ${FONT_COLLECTION})

zentor_generate(key_cap_glyphs OUTPUT ${DATA_OUT}/key_cap_glyphs.inc
  COMMAND ${PYTHON} ${TOOLS}/make_key_cap_glyphs.py ${FONT_COLLECTION} ${DATA_OUT}/key_cap_glyphs.inc
  DEPENDS ${TOOLS}/make_key_cap_glyphs.py ${FONT_COLLECTION})
