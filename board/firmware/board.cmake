zentor_board_image(board ${PROJECT_BINARY_DIR}/setup.fv setup_volume)

# The virtual PC's boot disk holds Debian's GRUB.
add_custom_command(OUTPUT grub.efi VERBATIM
  COMMAND grub-mkstandalone --format=x86_64-efi --output=grub.efi --locales= --fonts= --themes=
    "--install-modules=normal echo reboot halt efifwsetup test" boot/grub/grub.cfg=${CMAKE_CURRENT_LIST_DIR}/grub.cfg
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/grub.cfg)
add_custom_target(boot_disk ALL DEPENDS grub.efi)

# What is built into stick/ goes on a new USB stick.
add_custom_target(stick_files ALL)
