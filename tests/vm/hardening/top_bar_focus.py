"""A click in the advanced page's top bar, then Esc: the keys are back on the page's rows."""

from advanced_page import FOCUS_COLOR, PROMPTS, ROW_MARGIN, enter_advanced_page, wait_for_highlight
from scenario import Scenario

TOP_BAR = (200, 40, 800, 76)
IN_LANGUAGE_LIST, WHITE = (430, 200), (255, 255, 255)


def highlighted_row(pc):
    left, top, _, bottom = PROMPTS
    picture = pc.screen()
    rows = [y for y in range(top, bottom) if picture.getpixel((ROW_MARGIN, y)) == FOCUS_COLOR]
    return rows[len(rows) // 2] if rows else None


def click_and_close(pc, button, is_open):
    _, row = pc.wait_text("System Language", PROMPTS)
    wait_for_highlight(pc, ROW_MARGIN, row)
    pc.click_text(button, TOP_BAR)
    pc.wait(lambda: is_open(pc), f"what {button!r} opens")
    pc.screenshot(f"{button}_open")
    pc.press("esc")
    pc.wait(lambda: not is_open(pc), f"what {button!r} opened to close")
    wait_for_highlight(pc, ROW_MARGIN, row)
    pc.press("down")
    pc.wait(lambda: highlighted_row(pc) not in (None, row), "the highlight to move down the page")
    assert highlighted_row(pc) > row
    pc.screenshot(f"{button}_then_down")
    pc.press("up")
    wait_for_highlight(pc, ROW_MARGIN, row)


with Scenario() as pc:
    pc.power_on()
    enter_advanced_page(pc)
    click_and_close(pc, "Hot Keys", lambda pc: pc.find_text("General Help"))
    click_and_close(pc, "English", lambda pc: pc.screen().getpixel(IN_LANGUAGE_LIST) == WHITE)
