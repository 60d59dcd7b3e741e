"""The clock dialog, filled from the on-screen keyboard, and a screenshot of it on a real FAT stick."""

import io
import re

from PIL import Image, ImageChops
from scenario import GLOBAL, Scenario

CLOCK = (120, 56)
DIALOG = (0, 216, 1024, 567)
YEAR_FIELD, YEAR_AREA, SAVE_BUTTON = (589, 363), (558, 344, 620, 382), (558, 539)
KEYBOARD_TITLE, FRAME_COLOR = (500, 545), (0xF0, 0x80, 0x40)
SYSTEM_TIME = (500, 455, 837, 490)  # the Main tab's System Time row, in the page's own pixels
KEYS = {"2": (390, 690), "1": (270, 690), "0": (390, 740), "enter": (700, 740)}


def keyboard_is_shown(pc):
    return pc.screen().getpixel(KEYBOARD_TITLE) == FRAME_COLOR


def without_system_time(picture, origin):
    """The Main tab's System Time ticks on, so it is left out of any comparison."""
    left, top, right, bottom = SYSTEM_TIME
    x, y = origin
    picture = picture.copy()
    picture.paste((0, 0, 0), (left - x, top - y, right - x, bottom - y))
    return picture


def tap(pc, key):
    """The pointer is polled, so each edge of the button waits until it has been seen."""
    x, y = KEYS[key]
    key_face = (x - 30, y - 12, x - 10, y - 2)
    pc.move(x, y)
    for down in (True, False):
        before = pc.screen(key_face)
        pc.button(down)
        pc.wait_change(before, key_face)


with Scenario() as pc:
    pc.set_variable("Timeout", GLOBAL, b"\xff\xff")
    pc.power_on()
    pc.enter_setup()
    pc.wait_text("Advanced Mode")
    pc.press("f7")
    pc.wait_text("Hardware Monitor")

    pc.click(*CLOCK)
    pc.wait_text("Time setting", DIALOG)
    pc.click(*YEAR_FIELD)
    pc.wait(lambda: keyboard_is_shown(pc), "the on-screen keyboard")
    for digit in "2100":
        tap(pc, digit)
    pc.wait_text("2100", YEAR_AREA)
    pc.screenshot("keyboard")
    tap(pc, "enter")
    pc.wait_text("2097", YEAR_AREA)
    pc.wait(lambda: not keyboard_is_shown(pc), "the keyboard to go")
    pc.click(*SAVE_BUTTON)
    pc.wait_text_gone("Time setting", DIALOG)

    # The clock and the sensors go on, so the picture is compared where they are not.
    still = (0, 81, 837, 768)
    pc.wait_still((0, 81, 837, SYSTEM_TIME[1]))
    screen = without_system_time(pc.screen(still), still[:2])
    pc.press("f12")
    pc.wait_text("select the USB flash drive")
    pc.screenshot("drives")
    pc.press("enter")
    pc.wait_text("Screen Capture Successfully")
    pc.screenshot("saved")
    pc.press("enter")

    (name,) = [name for name in pc.stick.files() if name.endswith(".BMP")]
    assert re.fullmatch(r"97\d{10}\.BMP", name), f"{name} is not named after a time in 2097"
    file = pc.stick.read(name)
    assert len(file) == 3_145_782, len(file)
    picture = without_system_time(Image.open(io.BytesIO(file)).convert("RGB").crop(still), still[:2])
    assert ImageChops.difference(picture, screen).getbbox() is None, "the file is not what the screen showed"

    pc.unplug(pc.stick)
    pc.wait_text_gone("Screen Capture Successfully")
    pc.press("f12")
    # Until the firmware has noticed that the stick is gone, it is still listed; writing to it then fails.
    pc.wait(lambda: pc.find_text("Screen Capture Failed") or pc.find_text("select the USB flash drive"), "an answer")
    if not pc.find_text("Screen Capture Failed"):
        pc.press("enter")
    pc.wait_text("Screen Capture Failed")
    pc.screenshot("no_drive")
