"""Steps on the flash utility and the user-profile page."""

from advanced_page import DIALOG, PROMPTS, confirm, enter_advanced_page, open_tab, wait_for_key_at_post

FILE_NAMES = (600, 232, 984, 475)
HELP = (40, 585, 984, 690)
FLASH_REQUEST = "EnterBrevoUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7"


def open_tool(pc, prompt):
    pc.power_on()
    enter_advanced_page(pc)
    open_tab(pc, "Tool")
    pc.click_text(prompt, PROMPTS)


def choose_file(pc, name):
    pc.click_text(name, FILE_NAMES)
    pc.move(0, 0)  # the pointer would cover the next name


def dismiss(pc, message):
    confirm(pc, message)
    pc.wait_text_gone(message, DIALOG)


def choose_storage(pc):
    pc.wait_text("select the BIOS update method", DIALOG)
    pc.press("enter", "enter")
    pc.wait_text_gone("select the BIOS update method", DIALOG)


def open_flash_utility_with(pc, files):
    """Before power_on: `files`, each a name and its content, go on the stick, which becomes the first drive."""
    pc.drives.remove(pc.disk)
    for name, content in files.items():
        pc.stick.write(name, content)
    wait_for_key_at_post(pc)
    open_tool(pc, "Flash Utility")
    choose_storage(pc)


def read_file(pc, name):
    choose_file(pc, name)
    confirm(pc, "want to read this file")


def flash_and_wait_for_reset(pc):
    pc.wait_text("really want to update", DIALOG)
    pc.screenshot("question")
    pc.press("enter")
    pc.wait_log("board: event ZentorBrevoFlash")
    pc.wait_log("board: event ZentorBrevoFlash")  # once more, after the flash has succeeded
    pc.wait_text("Update successfully! System will be reset!", DIALOG)
    pc.screenshot("done")
    pc.wait_restart()
