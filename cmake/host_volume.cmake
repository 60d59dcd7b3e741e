# The host's volumes hold the real data. In place of a driver's code they have the image that sim/ loads:
# the name of a registered entry point, followed by the image's HII resource.
function(zentor_host_image name resource)
  file(CONFIGURE OUTPUT ${name}.name CONTENT "sim:${name}\n")
  add_custom_command(OUTPUT ${name}.image
    COMMAND ${CMAKE_COMMAND} -E cat ${name}.name ${resource} > ${name}.image
    DEPENDS ${resource})
endfunction()

zentor_host_image(setup ${SETUP_STRINGS}.hii)
zentor_setup_volume(${PROJECT_BINARY_DIR}/setup.image)
