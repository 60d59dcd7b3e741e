"""A muddled boot order is put right at power-on, and an option that is disabled in setup loses its active bit."""

import struct

from advanced_page import enter_advanced_page, focus_row, open_tab, save_and_reset, wait_for_key_at_post
from load_options import partition_path, set_boot_option, set_boot_order
from scenario import GLOBAL, Scenario

ENGINE_OPTION_COUNT = "BootManager", "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"
ACTIVE = 1
OPTIONS = {1: ("Alpha", ACTIVE), 2: ("Bravo", 0), 3: ("Charlie", ACTIVE), 4: ("Delta", ACTIVE)}


def boot_order(pc):
    return [number for (number,) in struct.iter_unpack("<H", pc.variable("BootOrder"))]


def active_options(pc):
    return [number for number in OPTIONS if pc.variable(f"Boot{number:04X}")[0] & ACTIVE]


with Scenario() as pc:
    pc.drives.clear()  # or the board would add an option of its own
    for number, (name, active) in OPTIONS.items():
        set_boot_option(pc, number, name, partition_path(pc.disk, f"\\{name}.efi"), active=active)
    pc.set_variable("Boot0000", GLOBAL, b"")
    set_boot_order(pc, 3, 1, 3)
    wait_for_key_at_post(pc)
    pc.power_on()
    enter_advanced_page(pc)
    assert boot_order(pc) == [3, 1, 4, 2], boot_order(pc)
    assert pc.variable(*ENGINE_OPTION_COUNT)[0] == 4

    open_tab(pc, "Boot")
    pc.screenshot("boot tab")
    focus_row(pc, "Boot Option #1")
    pc.press("enter", "end", "enter")  # the last choice is "Disabled"
    save_and_reset(pc)
    enter_advanced_page(pc)
    assert active_options(pc) == [1, 4], active_options(pc)
