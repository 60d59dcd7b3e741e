"""Flashing images whose volume holds a deleted copy of the driver ahead of the live one, or is erased to zeros:
the firmware's loader must be given the live driver in both."""

from file_browser import FLASH_REQUEST, choose_storage, flash_and_wait_for_reset, open_flash_utility_with, read_file
from make_bios_image import make_image
from scenario import FIRMWARE, Scenario

DRIVER = (FIRMWARE / "flash_driver.efi").read_bytes()
FILES = {
    "deleted.cap": make_image(DRIVER, deleted_driver=b"an older driver, now deleted" * 40),
    "zeros.cap": make_image(DRIVER, erased=b"\0"),
}

with Scenario() as pc:
    open_flash_utility_with(pc, FILES)
    read_file(pc, "deleted.cap")
    flash_and_wait_for_reset(pc)

    pc.set_variable(*FLASH_REQUEST, b"\x01", attributes=3)
    pc.restart()
    choose_storage(pc)
    read_file(pc, "zeros.cap")
    flash_and_wait_for_reset(pc)
