"""Steps on the flash utility and the user-profile page."""

from advanced_page import DIALOG, PROMPTS, confirm, enter_advanced_page, open_tab

FILE_NAMES = (600, 232, 984, 475)
HELP = (40, 585, 984, 690)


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
