# The probe's strings and the sections of its file, for the firmware and the host alike.
set(probe ${CMAKE_CURRENT_LIST_DIR})
set(probe_out ${PROJECT_BINARY_DIR}/tests/probe)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
zentor_strings(probe_strings ${probe}/strings ${probe_out} 6E0B7A35-1C49-4D82-9F63-B4A8D2705C1E probe::StringId
  --english-only)

# probe.fv around the given driver image.
function(zentor_probe_volume driver)
  set(section --section 0D94C6F1-3B57-4A28-8E0C-71F5A9B3D246)
  add_custom_command(OUTPUT ${probe_out}.fv VERBATIM
    COMMAND rsvg-convert ${probe}/picture.svg --output ${probe_out}.png
    COMMAND xz --stdout --check=crc32 ${probe}/packed.txt > ${probe_out}.xz
    COMMAND ${PYTHON} ${TOOLS}/pack_volume.py ${probe_out}.fv --driver A27D50E9-68B3-4C14-B5F2-3E9C0418D76A ${driver}
      ${section} ${FONT_COLLECTION} ${section} ${probe_out}.png ${section} ${probe_out}.xz
    DEPENDS ${driver} ${probe}/picture.svg ${probe}/packed.txt ${TOOLS}/pack_volume.py)
  add_custom_target(probe_volume DEPENDS ${probe_out}.fv)
  add_dependencies(probe_volume probe_strings)
endfunction()
