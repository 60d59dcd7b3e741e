"""Flashing from the USB stick: refused files, a failing flash, and images whose driver is packed in each way."""

from file_browser import (FLASH_REQUEST, choose_storage, dismiss, flash_and_wait_for_reset, open_flash_utility_with,
                          read_file)
from make_bios_image import make_image
from scenario import FIRMWARE, Scenario

DRIVER = (FIRMWARE / "flash_driver.efi").read_bytes()
FILES = {
    "junk.cap": b"no volume here" * 1000,
    "short.cap": make_image(DRIVER)[:-1],
    "large.cap": make_image(DRIVER, "plain", capsule=False, filler=1_100_000),
    "packed.cap": make_image(DRIVER, "compressed"),
}


with Scenario() as pc:
    open_flash_utility_with(pc, FILES)
    pc.screenshot("page")

    for name in ("junk.cap", "short.cap"):
        read_file(pc, name)
        dismiss(pc, "is not a UEFI BIOS")
    assert "board: image starts" not in pc.log(), "a refused file's driver was started"
    read_file(pc, "large.cap")
    dismiss(pc, "really want to update")
    dismiss(pc, "BIOS update failed")
    read_file(pc, "packed.cap")
    flash_and_wait_for_reset(pc)

    # The stick's own image has its driver in an LZMA section.
    pc.set_variable(*FLASH_REQUEST, b"\x01", attributes=3)
    pc.restart()
    choose_storage(pc)
    read_file(pc, "Q610M-ORIOLE-Zentor-1302.CAP")
    flash_and_wait_for_reset(pc)
