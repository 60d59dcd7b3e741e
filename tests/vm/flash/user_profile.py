"""Saving and loading a user profile, and the settings list, on a real FAT stick."""

import re
import struct
import zlib

from scenario import GLOBAL, Scenario

CPU_FAMILY_OFFSET = 22


def save(pc, key, prompt, answer):
    pc.press(key)
    pc.wait_text(prompt)
    pc.press("a", "enter")
    dismiss(pc, answer)


def load(pc, name, answer):
    pc.click_text(name)
    dismiss(pc, "want to load the BIOS settings")
    dismiss(pc, answer)


def dismiss(pc, message):
    pc.wait_text(message)
    pc.press("enter")
    pc.wait_text_gone(message)


def open_page(pc):
    pc.power_on()
    pc.enter_setup()
    pc.wait_text("Advanced Mode")
    pc.press("f7")
    pc.click_text("Tool")
    pc.click_text("User Profile")
    pc.wait_text("Save the current BIOS setting")


with Scenario() as pc:
    pc.stick.write("a.CMO", b"an older, longer profile" * 100)
    pc.set_variable("Timeout", GLOBAL, b"\xff\xff")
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
    save(pc, "f2", "Save as a new file", "is not supported")
