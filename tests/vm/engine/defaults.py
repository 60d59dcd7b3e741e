"""Factory and user defaults, with the stock firmware's own form sets taking part in each save and load."""

from advanced_page import PROMPTS, confirm, enter_advanced_page, open_tab, save_and_reset, wait_for_key_at_post
from scenario import BOARD, NV_BS, Scenario

FAST_BOOT = 4


def run_exit_item(pc, prompt, question):
    open_tab(pc, "Exit")
    pc.click_text(prompt, PROMPTS)
    confirm(pc, question)


with Scenario() as pc:
    pc.power_on()
    factory = pc.wait(lambda: pc.variable("Setup", BOARD), "the board's settings")
    changed = bytearray(factory)
    changed[FAST_BOOT] ^= 1
    pc.power_off()

    pc.set_variable("Setup", BOARD, changed, NV_BS)
    wait_for_key_at_post(pc)
    pc.power_on()
    enter_advanced_page(pc)
    run_exit_item(pc, "Save as User Defaults", "Save configuration")
    pc.press("f5")
    confirm(pc, "Load Optimized Defaults")
    save_and_reset(pc)
    assert pc.variable("Setup", BOARD) == factory

    pc.power_off()
    wait_for_key_at_post(pc)
    pc.power_on()
    enter_advanced_page(pc)
    run_exit_item(pc, "Restore User Defaults", "Restore User Defaults")
    save_and_reset(pc)
    assert pc.variable("Setup", BOARD) == changed
