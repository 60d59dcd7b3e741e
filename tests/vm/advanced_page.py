"""Steps on the advanced page, for any scenario."""

from scenario import GLOBAL

TABS = (0, 81, 837, 110)
PROMPTS = (0, 111, 510, 580)
VALUES = (510, 111, 837, 580)
DIALOG = (200, 230, 830, 640)
BOTTOM_BAR = (500, 706, 1024, 738)
ROW_MARGIN, BACK_ARROW = 9, (30, 133)
FOCUS_COLOR, ACCENT_COLOR = (0x14, 0x56, 0x6A), (0x1F, 0xB6, 0xC9)


def wait_for_key_at_post(pc):
    """Before power_on."""
    pc.set_variable("Timeout", GLOBAL, b"\xff\xff")


def enter_advanced_page(pc):
    pc.enter_setup()
    pc.wait_text("Advanced Mode", BOTTOM_BAR)
    pc.press("f7")
    pc.wait_text("BIOS Information", PROMPTS)


def open_tab(pc, title):
    x, y = pc.wait_text(title, TABS)
    pc.click(x, y)
    wait_for_highlight(pc, x, TABS[1] + 1)
    pc.wait_still(PROMPTS)


def open_page(pc, prompt):
    """From a tab's own page, which has no back arrow."""
    pc.click_text(prompt, PROMPTS)
    pc.wait(lambda: pc.screen().getpixel(BACK_ARROW) == ACCENT_COLOR, f"the page {prompt!r}")


def focus_row(pc, prompt):
    x, y = pc.wait_text(prompt, PROMPTS)
    pc.click(x, y)
    wait_for_highlight(pc, ROW_MARGIN, y)


def wait_for_highlight(pc, x, y):
    """A key could otherwise overtake the click before it."""
    pc.wait(lambda: pc.screen().getpixel((x, y)) == FOCUS_COLOR, f"the highlight at {x}, {y}")


def type_value(pc, prompt, text):
    """Into a number's box, or an empty one."""
    focus_row(pc, prompt)
    pc.type(text)
    pc.press("enter")


def confirm(pc, question):
    pc.wait_text(question, DIALOG)
    pc.press("enter")


def save_and_reset(pc):
    pc.press("f10")
    confirm(pc, "Save configuration and reset")
    pc.wait_restart()
