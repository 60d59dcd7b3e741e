"""Settings that cannot be read say so in every kind of control, and the save leaves them as they were stored."""

from advanced_page import (ACCENT_COLOR, BACK_ARROW, PROMPTS, VALUES, enter_advanced_page, open_page, open_tab,
                           save_and_reset, type_value, wait_for_key_at_post)
from scenario import BOARD, Scenario

UNREADABLE = "Cannot be read"
ONBOARD_DEVICES = ("Board Lighting", "Serial Port", "SMBus Address", "Asset Tag")

with Scenario() as pc:
    wait_for_key_at_post(pc)
    pc.power_on()
    enter_advanced_page(pc)
    stored = pc.variable("Setup", BOARD)
    pc.power_off()

    pc.make_unreadable("Setup", BOARD)
    pc.power_on()
    # The easy page is the setting of a variable that cannot be read.
    pc.enter_setup()
    pc.wait_text("BIOS Information", PROMPTS)
    open_tab(pc, "Advanced")
    open_page(pc, "Onboard Devices")
    for prompt in ONBOARD_DEVICES:
        _, y = pc.wait_text(prompt, PROMPTS)
        pc.wait_text(UNREADABLE, (VALUES[0], y - 16, VALUES[2], y + 16))
    pc.screenshot("onboard devices")
    pc.click(*BACK_ARROW)
    pc.wait(lambda: pc.screen().getpixel(BACK_ARROW) != ACCENT_COLOR, "the tab's own page")
    open_page(pc, "PCI Express Configuration")
    _, y = pc.wait_text("Display Priority", PROMPTS)
    pc.wait_text(UNREADABLE, (VALUES[0], y - 16, VALUES[2], y + 16))
    pc.screenshot("pci express")

    open_tab(pc, "Boot")
    open_page(pc, "Boot Configuration")
    type_value(pc, "Setup Prompt Timeout", "3")
    save_and_reset(pc)
    pc.wait_log("board: handshake")
    assert pc.variable("Setup", BOARD) == stored
    pc.power_off()
