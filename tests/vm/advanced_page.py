"""Steps on the advanced page, for any scenario."""

from scenario import GLOBAL

TABS = (0, 81, 837, 110)
ROWS = (0, 111, 837, 580)
PROMPTS = (0, 111, 510, 580)
VALUES = (510, 111, 837, 580)
DIALOG = (200, 230, 830, 640)
BOTTOM_BAR = (500, 706, 1024, 738)


def wait_for_key_at_post(pc):
    """Before power_on."""
    pc.set_variable("Timeout", GLOBAL, b"\xff\xff")


def enter_advanced_page(pc):
    pc.enter_setup()
    pc.wait_text("Advanced Mode", BOTTOM_BAR)
    pc.press("f7")
    pc.wait_text("BIOS Information", PROMPTS)


def open_tab(pc, title):
    pc.click_text(title, TABS)
    pc.wait_still(PROMPTS)


def open_page(pc, prompt):
    pc.click_text(prompt, PROMPTS)
    pc.wait_still(PROMPTS)


def type_value(pc, prompt, text):
    """Into a number's box, or an empty one."""
    pc.click_text(prompt, PROMPTS)
    pc.type(text)
    pc.press("enter")


def confirm(pc, question):
    pc.wait_text(question, DIALOG)
    pc.press("enter")


def save_and_reset(pc):
    pc.press("f10")
    confirm(pc, "Save configuration and reset")
    pc.wait_restart()
