"""Flashing from the USB stick: refused files, a failing flash, and images whose driver is packed in each way."""

from advanced_page import DIALOG, confirm, wait_for_key_at_post
from file_browser import choose_file, dismiss, open_tool
from make_bios_image import make_image
from scenario import FIRMWARE, Scenario

FLASH_REQUEST = "EnterBrevoUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7"
DRIVER = (FIRMWARE / "flash_driver.efi").read_bytes()
FILES = {
    "junk.cap": b"no volume here" * 1000,
    "short.cap": make_image(DRIVER)[:-1],
    "large.cap": make_image(DRIVER, "plain", capsule=False, filler=1_100_000),
    "packed.cap": make_image(DRIVER, "compressed"),
}


def choose_storage(pc):
    pc.wait_text("select the BIOS update method", DIALOG)
    pc.press("enter", "enter")
    pc.wait_text_gone("select the BIOS update method", DIALOG)


def read_file(pc, name):
    choose_file(pc, name)
    confirm(pc, "want to read this file")


def flash_and_wait_for_reset(pc):
    pc.wait_text("really want to update", DIALOG)
    pc.screenshot("question")
    pc.press("enter")
    pc.wait_log("board: event ZentorBrevoFlash")
    pc.wait_log("board: event ZentorBrevoFlash")  # once more, after the flash has succeeded
    pc.wait_text("Update successfully! System will be reset!", DIALOG)
    pc.screenshot("done")
    pc.wait_restart()


with Scenario() as pc:
    pc.drives.remove(pc.disk)  # so that the stick is the first drive
    for name, content in FILES.items():
        pc.stick.write(name, content)
    wait_for_key_at_post(pc)
    open_tool(pc, "Flash Utility")
    choose_storage(pc)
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
