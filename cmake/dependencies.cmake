# The third-party libraries, as the same static archives in every flavour, the build-time programs and the fonts.

# Debian's own interpreter, which sees Debian's Python packages.
find_program(PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(TOOLS ${PROJECT_SOURCE_DIR}/tools)

find_file(FONT_COLLECTION wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy REQUIRED)
find_file(CONSOLE_FONT unifont.hex PATHS /usr/share/unifont REQUIRED)

function(zentor_archive target file)
  find_library(${target}_ARCHIVE ${file} REQUIRED)
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${${target}_ARCHIVE})
  target_link_libraries(${target} INTERFACE ${ARGN})
endfunction()

zentor_archive(zlib libz.a)
zentor_archive(lzma liblzma.a)
zentor_archive(md libmd.a)
zentor_archive(png libpng16.a zlib)
zentor_archive(brotlicommon libbrotlicommon.a)
zentor_archive(brotlidec libbrotlidec.a brotlicommon)
zentor_archive(freetype libfreetype.a png brotlidec)

add_library(skia STATIC IMPORTED)
set_target_properties(skia PROPERTIES IMPORTED_LOCATION ${SKIA_HOME}/out/libskia.a)
target_include_directories(skia SYSTEM INTERFACE ${SKIA_PUBLIC_INCLUDES})
target_compile_definitions(skia INTERFACE ${SKIA_DEFINES})
target_link_libraries(skia INTERFACE freetype)
