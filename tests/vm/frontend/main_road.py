"""From Del to a saved setting: the tabs, dependent rows, defaults, the change review and its log, and quitting."""

from advanced_page import (ACCENT_COLOR, BACK_ARROW, BOTTOM_BAR, DIALOG, PROMPTS, VALUES, confirm,
                           enter_advanced_page, open_page, open_tab, type_value, wait_for_key_at_post)
from scenario import BOARD, Scenario

EVENT_LOG = "BiosEventLog", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"
CHANGE = "SMBus Address [1f]->[20]"
CLOCK, MONITOR = (80, 39, 175, 77), (844, 110, 1024, 700)
FIRST_ROW_OF_NEXT_TAB = ("Overclock Tuner", "CPU Configuration", "CPU Temperature", "Fast Boot", "Flash Utility",
                         "Save Changes", "Virtualization", "BIOS Information")
NEXT_TAB = ("Tuning", "Advanced", "Monitor", "Boot", "Tool", "Exit", "My Favorites", "Main")
HEADER = (0, 111, 837, 155)


def change_bus_address(pc, text):
    open_tab(pc, "Advanced")
    open_page(pc, "Onboard Devices")
    type_value(pc, "SMBus Address", text)


def changes(before, after):
    return [(old, new) for old, new in zip(before, after, strict=True) if old != new]


with Scenario() as pc:
    wait_for_key_at_post(pc)
    pc.power_on()
    enter_advanced_page(pc)
    factory, clock = pc.variable("Setup", BOARD), pc.screen(CLOCK)
    for number, row in enumerate(FIRST_ROW_OF_NEXT_TAB):
        pc.press("right")
        pc.wait_text(row, PROMPTS)
        pc.wait_still(PROMPTS)
        pc.screenshot(f"tab{number}")
    pc.wait_change(pc.screen(MONITOR), MONITOR)
    for title, row in zip(NEXT_TAB, FIRST_ROW_OF_NEXT_TAB, strict=True):
        open_tab(pc, title)
        pc.wait_text(row, PROMPTS)

    # A sub-page by keyboard alone: the first row of a tab has the focus.
    pc.press("right", "right")
    pc.wait_text("CPU Configuration", PROMPTS)
    pc.press("enter")
    pc.wait_text("Advanced\\CPU Configuration", HEADER)
    pc.screenshot("sub-page by keyboard")
    pc.press("esc")
    pc.wait(lambda: pc.screen().getpixel(BACK_ARROW) != ACCENT_COLOR, "the tab's own page")
    pc.wait_text("CPU Configuration", PROMPTS)

    open_tab(pc, "Advanced")
    open_page(pc, "SATA Configuration")
    pc.click_text("Enabled", VALUES)
    pc.click_text("Disabled", VALUES)
    pc.wait_text_gone("SATA Mode", PROMPTS)
    pc.press("f2")
    confirm(pc, "Load Previous Values")
    pc.wait_text("SATA Mode", PROMPTS)
    pc.press("esc", "f10")
    pc.wait_text("You have not made any changes", DIALOG)
    pc.press("esc")

    change_bus_address(pc, "20")
    pc.wait_change(clock, CLOCK)
    pc.press("f10")
    pc.wait_text(CHANGE, DIALOG)
    pc.screenshot("review")
    pc.press("enter")
    pc.wait_restart()
    enter_advanced_page(pc)
    saved = pc.variable("Setup", BOARD)
    assert changes(factory, saved) == [(31, 32)], changes(factory, saved)
    assert pc.variable(*EVENT_LOG)[44:].decode("utf-16-le") == CHANGE + "\0"

    pc.click_text("Last Modified", BOTTOM_BAR)
    pc.wait_text(CHANGE, DIALOG)
    pc.screenshot("last modified")
    pc.press("esc", "f5")
    confirm(pc, "Load Optimized Defaults")
    pc.press("f10")
    pc.wait_text("SMBus Address [20]->[1f]", DIALOG)
    pc.press("esc", "esc")
    confirm(pc, "Quit without saving")
    pc.wait_console("GRUB")
    assert pc.variable("Setup", BOARD) == saved
