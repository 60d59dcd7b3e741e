# form_caller.efi: a program that shows its own form through setup's browser.
zentor_uefi_image(form_caller application SOURCES tests/vm/images/form_caller/main.cpp board/firmware/debug_port.cpp
  LINK board)
