"""A driver that cached the stock form browser shows its file explorer, and it is drawn in setup's own pages."""

from advanced_page import (ACCENT_COLOR, BACK_ARROW, PROMPTS, enter_advanced_page, focus_row, open_page, open_tab,
                           wait_for_key_at_post)
from scenario import Scenario

HEADER = (0, 111, 837, 155)
AWAY = (700, 650)


def go_to(pc, prompt, next_prompt):
    pc.click_text(prompt, PROMPTS)
    pc.move(*AWAY)
    pc.wait_text(next_prompt, PROMPTS)
    pc.wait_still(PROMPTS)


with Scenario() as pc:
    wait_for_key_at_post(pc)
    pc.power_on()
    enter_advanced_page(pc)
    open_tab(pc, "Advanced")
    pc.press("end")
    pc.wait_still(PROMPTS)
    open_page(pc, "Secure Boot Configuration")
    focus_row(pc, "Secure Boot Mode")
    pc.press("enter")
    pc.press("down")
    pc.press("enter")
    pc.wait_text("Custom Secure Boot Options", PROMPTS)
    go_to(pc, "Custom Secure Boot Options", "KEK Options")
    go_to(pc, "PK Options", "Delete Pk")
    go_to(pc, "Enroll PK", "Enroll PK Using File")

    go_to(pc, "Enroll PK Using File", "STICK")
    pc.wait_log("board: the stock browser's SendForm goes to the installed one")
    pc.wait_text("File Explorer", HEADER)
    assert pc.screen().getpixel(BACK_ARROW) == ACCENT_COLOR, "setup's own page, with its way back"
    pc.wait_text("BOOT", PROMPTS)
    pc.screenshot("file explorer")

    pc.press("esc")
    _, commit_row = pc.wait_text("Commit Changes and Exit", PROMPTS)
    pc.wait_text("Enroll PK Using File", PROMPTS)
    pc.wait_text_gone("STICK", PROMPTS)
    pc.wait_text_gone("File Explorer", HEADER)
    pc.screenshot("back")

    # A file that is chosen goes to the driver, which names it on its page.
    go_to(pc, "Enroll PK Using File", "STICK")
    go_to(pc, "STICK", "NEW FOLDER")
    pc.press("down", "down", "enter")
    pc.wait_text_gone("NEW FOLDER", PROMPTS)
    pc.wait(lambda: (pc.find_text("Commit Changes and Exit", PROMPTS) or (0, 0))[1] > commit_row, "the file's row")
    pc.wait_text("Enroll PK Using File", PROMPTS)
    pc.screenshot("file chosen")
