# Compiler and linker flags of each flavour.
include(${CMAKE_CURRENT_LIST_DIR}/skia/settings.cmake)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcsT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# Tables leave most of a row's fields at their defaults.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
# A driver is never torn down the way a program is.
add_compile_options(-fno-c++-static-destructors)
add_link_options(-fuse-ld=lld)
include_directories(${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})

set(sanitizers -fsanitize=address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all)

if(ZENTOR_FLAVOUR STREQUAL firmware)
  add_compile_options(-O2 ${FIRMWARE_CODE_FLAGS})
  add_compile_definitions(NDEBUG)
elseif(ZENTOR_FLAVOUR STREQUAL host)
  add_compile_options(-O0 -gline-tables-only -gdwarf-4 ${sanitizers})
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(${sanitizers})
elseif(ZENTOR_FLAVOUR STREQUAL fuzz)
  add_compile_options(-O1 -gline-tables-only -gdwarf-4 ${sanitizers} -fsanitize=fuzzer-no-link)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(${sanitizers})
elseif(ZENTOR_FLAVOUR STREQUAL bench)
  add_compile_options(-O2 -gline-tables-only -gdwarf-4)
  add_compile_definitions(NDEBUG)
else()
  message(FATAL_ERROR "Unknown flavour '${ZENTOR_FLAVOUR}'")
endif()

if(NOT ZENTOR_FLAVOUR STREQUAL firmware)
  add_compile_options(-fno-exceptions -fno-rtti -ffunction-sections)
  add_link_options(LINKER:--gc-sections)
endif()
