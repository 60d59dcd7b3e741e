# The flash driver that BIOS images carry, and one such image for the USB stick.
zentor_uefi_image(flash_driver driver SOURCES board/firmware/flash_driver/main.cpp LINK board)

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/stick)
set(bios_image stick/Q610M-ORIOLE-Zentor-1302.CAP)
add_custom_command(OUTPUT ${bios_image} VERBATIM
  COMMAND ${PYTHON} ${TOOLS}/make_bios_image.py ${bios_image} --driver flash_driver.efi --packing lzma
  DEPENDS ${TOOLS}/make_bios_image.py ${TOOLS}/pack_volume.py flash_driver.efi)
add_custom_target(bios_image ALL DEPENDS ${bios_image})
add_dependencies(bios_image flash_driver_efi)
add_dependencies(stick_files bios_image)
