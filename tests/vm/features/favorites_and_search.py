"""Picking, using, deleting and recovering favourites across restarts, and the search page."""

from scenario import GLOBAL, Scenario

FRONT_END = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"
FAVORITE_SIZE = 6

PAGE = (0, 110, 840, 580)
DIALOG = (180, 229, 840, 580)
PAGE_LIST, TREE, FAVORITES = (15, 108, 142, 400), (143, 108, 612, 624), (624, 108, 1006, 465)
FAVORITE_BUTTONS = (624, 470, 1006, 510)


def open_advanced_page(pc):
    pc.enter_setup()
    pc.wait_text("Boot Priority")
    pc.press("f7")
    pc.wait_text("BIOS Information", PAGE)


def open_tree_map(pc):
    pc.press("f3")
    pc.wait_text("Recover Default", FAVORITE_BUTTONS)


def save_and_come_back(pc):
    pc.press("f10")
    pc.wait_text("Save configuration and reset?", DIALOG)
    pc.press("enter")
    pc.wait_restart()
    open_advanced_page(pc)


def favorite_count(pc):
    return len(pc.variable("MyFav", FRONT_END) or b"") / FAVORITE_SIZE


def search(pc, query, expected, area):
    pc.press("f9")
    pc.wait_text("limited to English")
    pc.type(query)
    pc.press("enter")
    pc.wait_text(expected, area)
    pc.screenshot(f"search_{query}")


with Scenario() as pc:
    pc.set_variable("Timeout", GLOBAL, b"\xff\xff")
    pc.power_on()
    open_advanced_page(pc)
    save_and_come_back(pc)
    defaults = favorite_count(pc)

    open_tree_map(pc)
    pc.click_text("Tuning", PAGE_LIST)
    pc.click_text("CPU Core Ratio", TREE)
    pc.press("enter")
    pc.wait_text("CPU Core Ratio", FAVORITES)
    pc.screenshot("tree_map")
    pc.press("esc", "left")
    pc.wait_text("CPU Core Ratio", PAGE)
    pc.press("end", "+")
    pc.wait_text("30x", PAGE)
    pc.screenshot("tab")
    save_and_come_back(pc)
    assert favorite_count(pc) == defaults + 1
    assert "CPU Core Ratio [Auto]->[30x]" in pc.variable("BiosEventLog", FRONT_END).decode("utf-16-le")

    open_tree_map(pc)
    pc.click_text("Delete All", FAVORITE_BUTTONS)
    pc.wait_text_gone("Overclock Tuner", FAVORITES)
    pc.press("esc")
    save_and_come_back(pc)
    assert favorite_count(pc) == 0
    assert pc.variable("CheckFavDelAll", FRONT_END) == b"\x01"
    open_tree_map(pc)
    assert not pc.find_text("Overclock Tuner", FAVORITES)
    pc.click_text("Recover Default", FAVORITE_BUTTONS)
    pc.wait_text("Overclock Tuner", FAVORITES)
    assert pc.variable("CheckFavDelAll", FRONT_END) == b"\x01", "stored with the list, by the save"
    pc.press("esc")
    save_and_come_back(pc)
    assert favorite_count(pc) == defaults
    assert pc.variable("CheckFavDelAll", FRONT_END) == b"\x00"

    search(pc, "b", "requires a minimum of two characters", DIALOG)
    pc.press("enter", "esc")
    search(pc, "zz", "did not match any results", DIALOG)
    pc.press("enter", "esc")
    search(pc, "bo", "Fast Boot", (95, 220, 945, 680))
    pc.click_text("While Running")
    pc.click_text("Never")
    pc.press("esc", "f10")
    pc.wait_text("Board Lighting", DIALOG)
