# The host's setup.fv holds the real data. In place of the driver's code it has the image that sim/ loads:
# the name of a registered entry point, followed by the image's HII resource.
file(CONFIGURE OUTPUT setup.name CONTENT "sim:setup\n")
add_custom_command(OUTPUT setup.image
  COMMAND ${CMAKE_COMMAND} -E cat setup.name ${SETUP_STRINGS}.hii > setup.image
  DEPENDS ${SETUP_STRINGS}.hii)
zentor_setup_volume(${PROJECT_BINARY_DIR}/setup.image)
