"""A muddled boot order is put right at power-on, and an option that is disabled in setup loses its active bit."""

import struct

from advanced_page import PROMPTS, VALUES, enter_advanced_page, open_tab, save_and_reset, wait_for_key_at_post
from scenario import GLOBAL, Scenario

ENGINE_OPTION_COUNT = "BootManager", "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"
ACTIVE = 1
OPTIONS = {1: ("Alpha", ACTIVE), 2: ("Bravo", 0), 3: ("Charlie", ACTIVE), 4: ("Delta", ACTIVE)}


def load_option(name, attributes):
    file = f"\\{name}.efi\0".encode("utf-16-le")
    path = struct.pack("<BBH", 4, 4, 4 + len(file)) + file + b"\x7f\xff\x04\x00"
    return struct.pack("<IH", attributes, len(path)) + f"{name}\0".encode("utf-16-le") + path


def boot_order(pc):
    return [number for (number,) in struct.iter_unpack("<H", pc.variable("BootOrder"))]


def active_options(pc):
    return [number for number in OPTIONS if pc.variable(f"Boot{number:04X}")[0] & ACTIVE]


with Scenario() as pc:
    pc.drives.clear()  # or the board would add an option of its own
    for number, option in OPTIONS.items():
        pc.set_variable(f"Boot{number:04X}", GLOBAL, load_option(*option))
    pc.set_variable("Boot0000", GLOBAL, b"")
    pc.set_variable("BootOrder", GLOBAL, struct.pack("<3H", 3, 1, 3))
    wait_for_key_at_post(pc)
    pc.power_on()
    enter_advanced_page(pc)
    assert boot_order(pc) == [3, 1, 4, 2], boot_order(pc)
    assert pc.variable(*ENGINE_OPTION_COUNT)[0] == 4

    open_tab(pc, "Boot")
    pc.screenshot("boot tab")
    pc.click_text("Boot Option #1", PROMPTS)
    pc.press("enter", "end")
    pc.screenshot("choices")
    pc.press("enter")
    save_and_reset(pc)
    enter_advanced_page(pc)
    assert active_options(pc) == [1, 4], active_options(pc)
