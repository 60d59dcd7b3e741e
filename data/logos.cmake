# The pictures of the POST screens. Each is a file of the volume, so that a board can replace it.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

function(zentor_logo name guid)
  set(drawing ${CMAKE_CURRENT_SOURCE_DIR}/logos/${name}.svg)
  set(picture ${DATA_OUT}/${name}.bmp)
  zentor_generate(${name} OUTPUT ${picture}
    COMMAND ${PYTHON} ${TOOLS}/make_logo.py ${drawing} ${picture} --renderer ${RSVG_CONVERT}
    DEPENDS ${TOOLS}/make_logo.py ${drawing})
  zentor_volume_file(${guid} ${picture})
endfunction()

zentor_logo(post_logo 63819805-67BB-46EF-AA8D-1524A19A01E4)
zentor_logo(quiet_boot_logo 7BB28B99-61BB-11D5-9A5D-0090273FC14D)
zentor_logo(hot_key_hint 88EAB212-C64F-4DE0-B83C-0DBE614EEACC)
