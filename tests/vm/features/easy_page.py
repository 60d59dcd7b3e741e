"""The easy page as a user meets it: both modes, the language, the boot priority, the tuning profile, the fan page and F8."""

import struct

from scenario import BOARD, GLOBAL, Scenario
from virtual_pc import DEFAULT_LOADER

TUNING_PROFILE_OFFSET = 449
INFORMATION, RIGHT_COLUMN = (0, 80, 726, 436), (727, 80, 1024, 700)
TUNING_NAME, BOOT_LIST, FAN_SPEEDS = (800, 266, 975, 302), (780, 372, 1010, 620), (100, 480, 330, 690)
DIALOG, PROFILE_BAR = (200, 229, 824, 640), (330, 570, 760, 600)
TOOL_BAR, DIALOG_EDGE = (200, 40, 600, 76), (0, 300, 4, 400)
IN_LANGUAGE_LIST, WHITE = (430, 200), (255, 255, 255)
NEXT_PROFILE_ARROW, MIDDLE_CURVE_POINT = (992, 284), (583, 389)


def boot_order(pc):
    order = pc.variable("BootOrder")
    return list(struct.unpack(f"<{len(order) // 2}H", order))


def enter_easy_page(pc):
    pc.enter_setup()
    pc.wait_text("Boot Priority", RIGHT_COLUMN)


def look_at_page(pc):
    for fact in ("Q610M-ORIOLE", "Memory", "DIMM_A1", "CPU Temperature", "Virtual SSD"):
        pc.wait_text(fact, INFORMATION)
    pc.wait_text("RPM", FAN_SPEEDS)
    pc.screenshot("easy_page")


def try_french(pc):
    def wait_language(code):
        pc.wait(lambda: pc.variable("PlatformLang").rstrip(b"\0") == code, f"the language {code}")

    pc.press("f7")
    pc.wait_text("Hardware Monitor", RIGHT_COLUMN)
    pc.click_text("English", TOOL_BAR)
    pc.wait(lambda: pc.screen().getpixel(IN_LANGUAGE_LIST) == WHITE, "the list of languages")
    pc.screenshot("languages")
    pc.press("down", "enter")
    wait_language(b"fr-FR")
    pc.wait_text_gone("Hardware Monitor", RIGHT_COLUMN)
    pc.screenshot("french")
    page = pc.screen(DIALOG_EDGE)
    pc.press("f2")
    pc.wait_change(page, DIALOG_EDGE)
    pc.press("enter")
    wait_language(b"en-US")
    pc.press("f7")
    pc.wait_text("Boot Priority", RIGHT_COLUMN)


def draw_manual_fan_curve(pc):
    pc.press("f6")
    pc.click_text("Manual", PROFILE_BAR)
    chart = (304, 233, 850, 522)
    pc.wait_still(chart)
    x, y = MIDDLE_CURVE_POINT
    pc.drag((x, y), (x + 50, y - 25))
    pc.wait_still(chart)
    pc.screenshot("fan_page")
    pc.click_text("Apply", (330, 630, 840, 685))
    pc.press("esc")
    pc.wait_text("Boot Priority", RIGHT_COLUMN)


def make_choices(pc):
    x, y = pc.wait_text("Second Disk", BOOT_LIST)
    pc.drag((x, y), (x, BOOT_LIST[1] + 10))
    pc.wait_text("Normal", TUNING_NAME)
    name = pc.screen(TUNING_NAME)
    pc.click(*NEXT_PROFILE_ARROW)
    pc.wait_change(name, TUNING_NAME)
    pc.wait_text("Zentor Optimal", TUNING_NAME)
    draw_manual_fan_curve(pc)
    pc.screenshot("choices")


with Scenario() as pc:
    # Only the second disk can boot, so a loader on the screen tells which row was booted.
    pc.add_drive({DEFAULT_LOADER: pc.disk.read(DEFAULT_LOADER)}, bus="sata", model="Second Disk")
    pc.disk.write(DEFAULT_LOADER, b"not a loader")
    pc.set_variable("Timeout", GLOBAL, b"\xff\xff")
    pc.power_on()
    enter_easy_page(pc)
    look_at_page(pc)
    try_french(pc)

    order = boot_order(pc)
    make_choices(pc)
    pc.press("f10")
    pc.wait_text("Cancel", DIALOG)
    for change in ("Automatic Tuning [Disabled]->[Enabled]", "Boot Option #1 [UEFI", "Boot Option #2 [UEFI",
                   "CPU Fan Profile [Standard]->[Manual]"):
        pc.wait_text(change, DIALOG)
    pc.screenshot("review")
    pc.press("enter")
    pc.wait_restart()

    enter_easy_page(pc)
    assert boot_order(pc)[:2] == [order[1], order[0]], boot_order(pc)
    assert pc.variable("Setup", BOARD)[TUNING_PROFILE_OFFSET] == 2
    fans = pc.variable("Ventrix", BOARD)
    assert (fans[1], fans[7], fans[9]) == (3, 60, 55), fans.hex()
    assert pc.wait_text("Second Disk", BOOT_LIST)[1] < BOOT_LIST[1] + 46

    pc.press("f8")
    pc.wait_text("Cancel", DIALOG)
    pc.screenshot("boot_menu")
    pc.click_text("Second Disk", DIALOG)
    pc.wait_console("GRUB")
