"""The review before a save, and the log after it, list what other drivers' forms and the boot priorities
will write: HTTP Boot's fields, the iSCSI initiator name, a new Boot Option #1, a dragged boot priority."""

import struct

from advanced_page import (BOTTOM_BAR, DIALOG, PROMPTS, VALUES, enter_advanced_page, focus_row, open_page, open_tab,
                           wait_for_key_at_post)
from scenario import Scenario
from virtual_pc import DEFAULT_LOADER

EVENT_LOG = "BiosEventLog", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"
NO_CHANGES = "You have not made any changes"
FIRST_DISK, SECOND_DISK = "UEFI: Zentor Virtual SSD (1907MB)", "UEFI: Second Disk (64MB)"
DESCRIPTION, URI = "Review Boot", "http://10.0.2.2/a.efi"
INITIATOR = "iqn.2026-12.com.zentor:review"
EASY_BOOT_LIST, TUNING_NAME, NEXT_PROFILE_ARROW = (780, 372, 1010, 620), (800, 266, 975, 302), (992, 284)


def logged_lines(pc):
    log = pc.variable(*EVENT_LOG)
    return log[44:].decode("utf-16-le").split("\0")[:-1] if log else []


def boot_order(pc):
    return [number for (number,) in struct.iter_unpack("<H", pc.variable("BootOrder"))]


def description(option):
    """Only up to its terminator: the device path behind it is no text, and a disk's GUID in it can be any bytes."""
    text = option[6:]
    end = next((at for at in range(0, len(text) - 1, 2) if text[at:at + 2] == b"\0\0"), len(text))
    return text[:end].decode("utf-16-le")


def boot_descriptions(pc):
    options = (pc.variable(f"Boot{number:04X}") for number in boot_order(pc))
    return [description(option) for option in options if option]


def assert_logged(pc, lines):
    assert logged_lines(pc) == lines, logged_lines(pc)


def last_modified(pc, name, lines):
    pc.click_text("Last Modified", BOTTOM_BAR)
    for line in lines:
        pc.wait_text(line, DIALOG)
    pc.screenshot(name)
    pc.press("esc")
    pc.wait_text_gone("Cancel", DIALOG)


def replace_text(pc, prompt, text):
    focus_row(pc, prompt)
    pc.press(*["backspace"] * 24)
    pc.type(text)
    pc.press("enter")
    pc.wait_still(VALUES)


def review(pc, name):
    pc.press("f10")
    pc.wait_text("Cancel", DIALOG)
    pc.wait_still(DIALOG)
    pc.screenshot(name)


def open_other_drivers_list(pc):
    open_tab(pc, "Advanced")
    pc.press("end")
    pc.wait_still(PROMPTS)


def edit_other_drivers(pc):
    open_other_drivers_list(pc)
    open_page(pc, "HTTP Boot Configuration")
    replace_text(pc, "Input the description", DESCRIPTION)
    replace_text(pc, "Boot URI", URI)
    pc.screenshot("http boot")
    pc.press("esc")
    pc.wait_text("iSCSI Configuration", PROMPTS)
    open_page(pc, "iSCSI Configuration")
    replace_text(pc, "iSCSI Initiator Name", INITIATOR)
    pc.screenshot("iscsi")
    pc.press("esc")


def choose_first_boot_option(pc):
    open_tab(pc, "Boot")
    focus_row(pc, "Boot Option #1")
    pc.press("enter", "down", "enter")
    pc.wait_text(SECOND_DISK, VALUES)
    pc.screenshot("boot tab")


def make_easy_choices(pc):
    """The easy page keeps both aside until it saves them."""
    pc.press("f7")
    x, y = pc.wait_text("Zentor Virtual SSD", EASY_BOOT_LIST)
    pc.drag((x, y), (x, EASY_BOOT_LIST[1] + 10))
    pc.wait_still(EASY_BOOT_LIST)
    pc.wait_text("Normal", TUNING_NAME)
    pc.click(*NEXT_PROFILE_ARROW)
    pc.wait_text("Zentor Optimal", TUNING_NAME)


with Scenario() as pc:
    pc.add_drive({DEFAULT_LOADER: pc.disk.read(DEFAULT_LOADER)}, bus="sata", model="Second Disk")
    wait_for_key_at_post(pc)
    pc.power_on()
    enter_advanced_page(pc)
    review(pc, "review of nothing")
    pc.wait_text(NO_CHANGES, DIALOG)
    pc.press("esc")

    edit_other_drivers(pc)
    choose_first_boot_option(pc)
    order = boot_order(pc)
    review(pc, "review")
    lines = [f"Boot Option #1 [{FIRST_DISK}]->[{SECOND_DISK}]", f"Boot Option #2 [{SECOND_DISK}]->[{FIRST_DISK}]",
             f"iSCSI Initiator Name []->[{INITIATOR}]",
             f"Input the description [UEFI HTTP]->[{DESCRIPTION}]", f"Boot URI []->[{URI}]"]
    for line in lines:
        pc.wait_text(line, DIALOG)
    pc.press("enter")
    pc.wait_restart()

    enter_advanced_page(pc)
    assert boot_order(pc)[:2] == [order[1], order[0]], boot_order(pc)
    assert DESCRIPTION in boot_descriptions(pc), boot_descriptions(pc)
    assert_logged(pc, lines)
    last_modified(pc, "last modified", lines)
    open_other_drivers_list(pc)
    open_page(pc, "iSCSI Configuration")
    pc.wait_text(INITIATOR, VALUES)  # the driver kept it

    make_easy_choices(pc)
    review(pc, "easy review")
    easy_lines = ["Automatic Tuning [Disabled]->[Enabled]", f"Boot Option #1 [{SECOND_DISK}]->[{FIRST_DISK}]",
                  f"Boot Option #2 [{FIRST_DISK}]->[{SECOND_DISK}]"]
    for line in easy_lines:
        pc.wait_text(line, DIALOG)
    pc.press("enter")
    pc.wait_restart()

    enter_advanced_page(pc)
    assert boot_order(pc)[:2] == order[:2], boot_order(pc)
    assert_logged(pc, easy_lines)
    last_modified(pc, "last modified on the easy page", easy_lines)
    review(pc, "review of nothing after saves")
    pc.wait_text(NO_CHANGES, DIALOG)
