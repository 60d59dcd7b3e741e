"""Saving and loading a user profile, and the settings list, on a real FAT stick."""

import re
import struct
import zlib

from advanced_page import DIALOG, wait_for_key_at_post
from file_browser import HELP, choose_file, dismiss, open_tool
from scenario import Scenario

CPU_FAMILY_OFFSET = 22


def save(pc, key, prompt, answer):
    pc.press(key)
    pc.wait_text(prompt, DIALOG)
    pc.press("a", "enter")
    dismiss(pc, answer)


def load(pc, name, answer):
    choose_file(pc, name)
    dismiss(pc, "want to load the BIOS settings")
    dismiss(pc, answer)


def open_page(pc):
    open_tool(pc, "User Profile")
    pc.wait_text("Save the current BIOS setting", HELP)


with Scenario() as pc:
    pc.stick.write("a.CMO", b"an older, longer profile" * 100)
    wait_for_key_at_post(pc)
    open_page(pc)
    save(pc, "f2", "Save as a new file", "saved successfully")
    save(pc, "ctrl+f2", "new file to the USB drive", "saved successfully")
    pc.screenshot("page")
    load(pc, "a.CMO", "loaded successfully")
    pc.power_off()

    assert not [name for name in pc.stick.files() if name.startswith("~")], pc.stick.files()
    settings = pc.stick.read("a_setting.txt").decode("utf-16-le")
    assert re.fullmatch(r"\ufeff\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d]\r\n(\S.* \[.*]\r\n)+", settings), settings
    profile = bytearray(pc.stick.read("a.CMO")[:-4])
    profile[CPU_FAMILY_OFFSET] ^= 1
    pc.stick.write("other.CMO", profile + struct.pack("<I", zlib.crc32(profile)))

    pc.stick.read_only = True
    open_page(pc)
    load(pc, "other.CMO", "not for this CPU family")
    # The firmware's own FAT driver answers for a stick that takes no changes.
    save(pc, "f2", "Save as a new file", "is write-protected")
