"""A program shows its own form through setup, and uses setup's boxes and variables from its callback."""

from advanced_page import DIALOG, PROMPTS, TABS, confirm
from scenario import FIRMWARE, GLOBAL, Scenario
from virtual_pc import DEFAULT_LOADER

QUESTION = "Shall the card be erased"

with Scenario() as pc:
    pc.disk.write(DEFAULT_LOADER, FIRMWARE / "form_caller.efi")
    pc.set_variable("Timeout", GLOBAL, b"\x00\x00")
    pc.power_on()
    pc.click_text("Ask a Question", PROMPTS)
    assert not pc.find_text("Tuning", TABS)
    pc.wait_log("caller: Setup is Success")
    pc.wait_log("caller: setup is Not Found")
    pc.wait_text(QUESTION, DIALOG)
    pc.screenshot("question")
    pc.press("enter")
    pc.wait_log("caller: answer 0")

    pc.press("enter")
    pc.wait_text(QUESTION, DIALOG)
    pc.press("esc")
    pc.wait_log("caller: answer 1")

    pc.press("esc")
    confirm(pc, "Quit without saving")
    pc.wait_log("caller: SendForm gave Success")
