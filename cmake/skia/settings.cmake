# What Skia and its users must agree on. SKIA_HOME holds the npm package and, in out/, the built archive.
set(SKIA_HOME ${CMAKE_CURRENT_LIST_DIR}/../../build/skia CACHE PATH "Where Skia is unpacked and built")
set(SKIA_SOURCE ${SKIA_HOME}/node_modules/skia.cc)

# SK_SAMPLES_FOR_X gives the blue, green, red, alpha byte order that Blt takes.
set(SKIA_DEFINES SK_SUPPORT_GPU=0 SK_RELEASE SK_CODEC_DECODES_PNG SK_IGNORE_ETC1_SUPPORT SK_BUILD_FOR_UNIX
  SK_SAMPLES_FOR_X)

set(SKIA_PUBLIC_INCLUDES config core effects codec utils ports private)
list(TRANSFORM SKIA_PUBLIC_INCLUDES PREPEND ${SKIA_SOURCE}/include/)

# Firmware interrupts land on our stack, so nothing may be kept below the stack pointer.
set(FIRMWARE_CODE_FLAGS -fpie -mno-red-zone -fno-stack-protector -fno-exceptions -fno-rtti
  -fno-threadsafe-statics -fno-asynchronous-unwind-tables -ffunction-sections -fdata-sections -U_FORTIFY_SOURCE)
