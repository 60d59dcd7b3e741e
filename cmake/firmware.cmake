# The UEFI images: linked as position-independent ELF files, checked, and converted to PE32+.

find_library(MUSL_ARCHIVE libc.a PATHS /usr/lib/x86_64-linux-musl NO_DEFAULT_PATH REQUIRED)
execute_process(COMMAND g++ -print-file-name=libstdc++.a OUTPUT_VARIABLE STDCXX_ARCHIVE OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND g++ -print-libgcc-file-name OUTPUT_VARIABLE GCC_ARCHIVE OUTPUT_STRIP_TRAILING_WHITESPACE)

file(GLOB runtime_sources CONFIGURE_DEPENDS efi/runtime/*.cpp)
add_library(runtime OBJECT ${runtime_sources})
target_compile_options(runtime PRIVATE -fno-builtin)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS efi/runtime/guarded_math.cpp)
file(STRINGS efi/runtime/guarded_math.cpp GUARDED_FUNCTIONS REGEX "^GUARD")
list(TRANSFORM GUARDED_FUNCTIONS REPLACE "^GUARD\\(([a-z_]+),.*" "LINKER:--wrap=\\1")

# zentor_uefi_image(<name> driver|application SOURCES <files> [LINK <layers>] [HII <package list>]) gives <name>.efi.
function(zentor_uefi_image name kind)
  cmake_parse_arguments(arg "" HII "SOURCES;LINK" ${ARGN})
  set(elf ${name}_elf)
  add_executable(${elf} ${arg_SOURCES} $<TARGET_OBJECTS:runtime>)
  set_target_properties(${elf} PROPERTIES OUTPUT_NAME ${name}.elf LINK_DEPENDS ${PROJECT_SOURCE_DIR}/efi/runtime/image.ld)
  add_dependencies(${elf} generated_headers)
  target_link_libraries(${elf} PRIVATE ${arg_LINK} base ${STDCXX_ARCHIVE} ${MUSL_ARCHIVE} ${GCC_ARCHIVE})
  target_link_options(${elf} PRIVATE -nostdlib -static-pie ${GUARDED_FUNCTIONS}
    LINKER:--gc-sections,--no-dynamic-linker,-z,norelro,-Map=${name}.map,-T,${PROJECT_SOURCE_DIR}/efi/runtime/image.ld)
  if(arg_HII)
    set(resource --hii ${arg_HII})
  endif()
  add_custom_command(OUTPUT ${name}.efi VERBATIM
    COMMAND ${PYTHON} ${TOOLS}/check_image.py ${name}.elf ${name}.map
    COMMAND ${PYTHON} ${TOOLS}/elf_to_pe.py ${name}.elf ${name}.efi --kind ${kind} ${resource}
    DEPENDS ${elf} ${arg_HII} ${TOOLS}/check_image.py ${TOOLS}/elf_to_pe.py)
  add_custom_target(${name}_efi ALL DEPENDS ${name}.efi)
endfunction()

file(GLOB board_sources CONFIGURE_DEPENDS board/firmware/*.cpp)
add_library(board_application OBJECT ${board_sources})
add_dependencies(board_application generated_headers)

# zentor_board_image(<name> <volume> <volume's target>): a board application that carries a volume.
function(zentor_board_image name volume volume_target)
  file(CONFIGURE OUTPUT ${name}_volume.s CONTENT
    ".section .rodata\n.balign 8\n.globl kVolumeStart, kVolumeEnd\nkVolumeStart: .incbin \"${volume}\"\nkVolumeEnd:\n")
  # Assembled by a command of its own: a compiler cache cannot see that the volume has changed.
  add_custom_command(OUTPUT ${name}_volume.o VERBATIM
    COMMAND ${CMAKE_CXX_COMPILER} -c -Wa,--noexecstack ${name}_volume.s -o ${name}_volume.o
    DEPENDS ${volume} ${PROJECT_BINARY_DIR}/${name}_volume.s)
  zentor_uefi_image(${name} application SOURCES ${PROJECT_BINARY_DIR}/${name}_volume.o LINK board_application board)
  add_dependencies(${name}_elf ${volume_target})
endfunction()

file(GLOB driver_sources CONFIGURE_DEPENDS driver/firmware/*.cpp)
zentor_uefi_image(setup driver SOURCES ${driver_sources} LINK ${ZENTOR_PRODUCT} HII ${SETUP_STRINGS}.hii)
zentor_setup_volume(${PROJECT_BINARY_DIR}/setup.efi)
add_dependencies(setup_volume setup_efi)

# Further images: the board, and what the scenarios in the virtual PC start.
file(GLOB more_images CONFIGURE_DEPENDS board/firmware/*.cmake tests/vm/images/*.cmake)
foreach(file ${more_images})
  include(${file})
endforeach()
