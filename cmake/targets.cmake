# The functions with which the build describes folders, generated data and the firmware volume.

# Everything that must exist before a source is compiled.
add_custom_target(generated_headers)

# zentor_layer(<folder> [USES <targets>] [EXCLUDE <subfolder>] [ALSO <folder>]): one library of a folder's sources.
function(zentor_layer folder)
  cmake_parse_arguments(arg "" "EXCLUDE;ALSO" USES ${ARGN})
  file(GLOB_RECURSE sources RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  if(arg_ALSO)
    file(GLOB_RECURSE more CONFIGURE_DEPENDS ${arg_ALSO}/*.cpp)
    list(APPEND sources ${more})
  endif()
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${folder}/${arg_EXCLUDE}/")
  endif()
  add_library(${folder} STATIC ${sources} ${PROJECT_SOURCE_DIR}/include/hardware.h)
  set_target_properties(${folder} PROPERTIES LINKER_LANGUAGE CXX OPTIMIZE_DEPENDENCIES ON)
  target_link_libraries(${folder} PUBLIC ${arg_USES})
  add_dependencies(${folder} generated_headers)
endfunction()

# zentor_generate(<target> OUTPUT <files> COMMAND <words> DEPENDS <files>): build-time data.
# Sources wait for a target that has a header among its outputs; the volume waits for all.
function(zentor_generate target)
  cmake_parse_arguments(arg "" "" "OUTPUT;COMMAND;DEPENDS" ${ARGN})
  add_custom_command(${ARGN} VERBATIM)
  add_custom_target(${target} DEPENDS ${arg_OUTPUT})
  set_property(GLOBAL APPEND PROPERTY ZENTOR_DATA_TARGETS ${target})
  if(arg_OUTPUT MATCHES "\\.(h|inc)(;|$)")
    add_dependencies(generated_headers ${target})
  endif()
endfunction()

# A file of setup.fv with one raw section.
function(zentor_volume_file guid file)
  set_property(GLOBAL APPEND PROPERTY ZENTOR_VOLUME_ARGUMENTS --raw ${guid} ${file})
  set_property(GLOBAL APPEND PROPERTY ZENTOR_VOLUME_INPUTS ${file})
endfunction()

# A freeform section of the driver's own file; the packer puts the sub-type GUID in front of the content.
function(zentor_driver_section guid file)
  set_property(GLOBAL APPEND PROPERTY ZENTOR_VOLUME_ARGUMENTS --section ${guid} ${file})
  set_property(GLOBAL APPEND PROPERTY ZENTOR_VOLUME_INPUTS ${file})
endfunction()

# setup.fv: the driver image with all that the two functions above collected.
function(zentor_setup_volume driver)
  get_property(arguments GLOBAL PROPERTY ZENTOR_VOLUME_ARGUMENTS)
  get_property(inputs GLOBAL PROPERTY ZENTOR_VOLUME_INPUTS)
  get_property(data GLOBAL PROPERTY ZENTOR_DATA_TARGETS)
  add_custom_command(OUTPUT setup.fv VERBATIM
    COMMAND ${PYTHON} ${TOOLS}/pack_volume.py setup.fv --driver 5A3E7C10-94D2-4B6F-8E21-0C7D41F9B356 ${driver}
      ${arguments}
    DEPENDS ${TOOLS}/pack_volume.py ${driver} ${inputs})
  add_custom_target(setup_volume ALL DEPENDS setup.fv)
  add_dependencies(setup_volume ${data})
endfunction()

# zentor_strings(<target> <folder> <output stem> <package list GUID> <C++ enum> [<options>]): <stem>.hii and
# <stem>_ids.h from a folder with one subfolder for each language.
function(zentor_strings target folder stem guid enum)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.strings)
  zentor_generate(${target} OUTPUT ${stem}.hii ${stem}_ids.h
    COMMAND ${PYTHON} ${TOOLS}/compile_strings.py ${folder} --guid ${guid} --package ${stem}.hii
      --header ${stem}_ids.h --enum ${enum} --font ${FONT_COLLECTION} ${ARGN}
    DEPENDS ${TOOLS}/compile_strings.py ${sources})
endfunction()
