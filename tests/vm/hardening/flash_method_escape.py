"""Esc in the flash utility's method dialog goes back to where the utility was opened from."""

from advanced_page import DIALOG, PROMPTS
from file_browser import open_tool
from scenario import Scenario

with Scenario() as pc:
    open_tool(pc, "Flash Utility")
    pc.wait_text("select the BIOS update method", DIALOG)
    pc.screenshot("method_dialog")
    pc.move(0, 0)  # the pointer would cover the prompt
    pc.press("esc")
    pc.wait_text_gone("select the BIOS update method", DIALOG)
    pc.wait_still()
    pc.screenshot("after_esc")
    pc.wait_text("Flash Utility", PROMPTS)
    assert not pc.find_text("Storage Device"), "Esc opened the storage page"
