"""The places of a whole walk whose look is easy to take for a fault: each stays as its page is meant to be.

The easy page's memory profile, the language list, the memory timings with their two channel readings, a long list
at its end, a page of another firmware driver, the driver health list and the memory modules.
"""

import screen_text
from advanced_page import PROMPTS, VALUES, open_page, open_tab, wait_for_key_at_post
from scenario import Scenario

KALVEX_PANEL, TOOL_BAR = (0, 350, 340, 430), (200, 40, 600, 76)
LIST_TOP, TAB_STRIP_BOTTOM = 116, 111
READOUTS = (412, 518)  # the two channel readings, between a timing's prompt and its value
READOUT_FILL = (10, 16, 23)
WHITE = (255, 255, 255)


def words(pc, area):
    return [word.text for word in screen_text.read_words(pc.screen(), area)]


def look_at_memory_profile(pc):
    """With no profile chosen, the choice and the description of the profile both read "Disabled"."""
    pc.wait_text("Kalvex", KALVEX_PANEL)
    pc.wait_still(KALVEX_PANEL)
    pc.screenshot("memory profile")
    assert words(pc, KALVEX_PANEL).count("Disabled") == 2, words(pc, KALVEX_PANEL)


def look_at_languages(pc):
    x, y = pc.wait_text("English", TOOL_BAR)
    pc.click(x, y)
    pc.wait(lambda: pc.screen().getpixel((x + 150, y + 100)) == WHITE, "the white list of languages")
    pc.screenshot("languages")
    pc.press("esc")
    pc.wait(lambda: pc.screen().getpixel((x + 150, y + 100)) != WHITE, "the list to close")


def look_at_memory_timings(pc):
    """The machine has no memory controller to read, so both channels' readings are empty."""
    open_tab(pc, "Tuning")
    open_page(pc, "DRAM Timing Control")
    pc.wait_still(PROMPTS)
    pc.screenshot("memory timings")
    for timing in ("CAS Latency", "RAS Active Time"):
        _, y = pc.wait_text(timing, PROMPTS)
        screen = pc.screen()
        for x in (READOUTS[0] + 28, READOUTS[1] - 25):
            assert screen.getpixel((x, y)) == READOUT_FILL, (timing, x, screen.getpixel((x, y)))
        assert not words(pc, (READOUTS[0], y - 14, READOUTS[1], y + 14)), timing
        pc.wait_text("Auto", (VALUES[0], y - 14, VALUES[2], y + 14))
    pc.press("esc")


def look_at_list_end(pc):
    """A row may be cut by the list's own edge; nothing of it reaches above the list, under the tabs."""
    open_tab(pc, "Advanced")
    pc.press("end")
    pc.wait_still(PROMPTS)
    pc.move(600, 650)  # the pointer, out of the way
    pc.wait_text("HTTP Boot Configuration", (0, 530, 837, 580))
    pc.screenshot("list end")
    gap = pc.screen((0, TAB_STRIP_BOTTOM, 830, LIST_TOP))
    assert max(sum(pixel) for pixel in gap.getdata()) < 200, "something drawn between the tabs and the list"


def look_at_other_driver(pc):
    """That driver answers for its settings under another name than its page gives them: nothing to show."""
    open_page(pc, "OVMF Platform Configuration")
    pc.wait_text("Preferred Resolution at Next Boot", PROMPTS)
    pc.wait_text("1024x768", VALUES)
    pc.screenshot("other driver")
    pc.press("esc")


def look_at_driver_health(pc):
    """A driver's state follows its name in the same row."""
    pc.wait_still(PROMPTS)
    open_page(pc, "Driver Health")
    name_x, name_y = pc.wait_text("Storage Array Driver", PROMPTS)
    state_x, state_y = pc.wait_text("Repair Required", PROMPTS)
    pc.screenshot("driver health")
    assert abs(state_y - name_y) <= 3 and state_x > name_x, ((name_x, name_y), (state_x, state_y))
    pc.press("esc")


def look_at_memory_modules(pc):
    """This page lists its slots in small type on tight lines."""
    open_tab(pc, "Tool")
    open_page(pc, "Memory Modules")
    _, first = pc.wait_text("DIMM_A1", PROMPTS)
    _, second = pc.wait_text("DIMM_B1", PROMPTS)
    pc.screenshot("memory modules")
    assert 20 <= second - first <= 28, (first, second)


with Scenario() as pc:
    wait_for_key_at_post(pc)
    pc.power_on()
    pc.enter_setup()
    look_at_memory_profile(pc)
    pc.press("f7")
    pc.wait_text("BIOS Information", PROMPTS)
    look_at_languages(pc)
    look_at_memory_timings(pc)
    look_at_list_end(pc)
    look_at_other_driver(pc)
    look_at_driver_health(pc)
    look_at_memory_modules(pc)
