"""Times the driver in the virtual PC from outside, by watching the board's log and the video memory."""

import statistics
import time

from PIL import ImageChops
from scenario import GLOBAL, NV_BS, TIME_LIMIT, Scenario

BOOTS, KEY_PRESSES = 3, 15
WIDTH, BYTES_PER_PIXEL = 1024, 4
DISPLAY_CLASS = 0x0300
BOTTOM_BAR_ROW = 720
FIRST_ROWS = (0, 110, 837, 577)  # the advanced page's list, without the clock and the sensors
GLANCE_INTERVAL = 0.001
ENGINE = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"
CHECK_AT_EVERY_START = "CheckUserPSW", "EF08280A-BC68-491B-AB3B-592562DAE583"
PASSWORD_FIELD = 40


def milliseconds_since(start):
    return 1000 * (time.monotonic() - start)


def watch(condition, what):
    """Like Scenario.wait, but looks often enough to time it."""
    deadline = time.monotonic() + TIME_LIMIT
    while not condition():
        assert time.monotonic() < deadline, f"waited in vain for {what}"
        time.sleep(GLANCE_INTERVAL)


class VideoMemory:
    """One row of pixels is much quicker to read than a screenshot, and does not hold the machine up."""

    def __init__(self, pc):
        devices = pc.monitor.execute("query-pci")[0]["devices"]
        (display,) = [device for device in devices if device["class_info"]["class"] == DISPLAY_CLASS]
        self._pc, self._address = pc, display["regions"][0]["address"]

    def row(self, y, width=WIDTH):
        return self._pc.memory(self._address + y * WIDTH * BYTES_PER_PIXEL, width * BYTES_PER_PIXEL)


def strike(pc, key):
    """Without waiting for the key to be read. Returns when it was sent."""
    start = time.monotonic()
    pc.monitor.execute("send-key", keys=[{"type": "qcode", "data": key}], **{"hold-time": 10})
    return start


def first_page_time(pc, video):
    """To the last change in the bottom bar, which a paint reaches last, before the page stands still."""
    seen, changed = video.row(BOTTOM_BAR_ROW), None
    start = strike(pc, "delete")

    def has_stood_still():
        nonlocal seen, changed
        row = video.row(BOTTOM_BAR_ROW)
        if row != seen:
            seen, changed = row, milliseconds_since(start)
        return changed and len(set(row)) > BYTES_PER_PIXEL and milliseconds_since(start) > changed + 2000

    watch(has_stood_still, "the first page")
    return changed


def arrow_key_time(pc, video):
    pc.press("f7")
    pc.wait_text("Advanced Mode")
    pc.press("right", "down")
    pc.wait_still(FIRST_ROWS)
    before = pc.screen(FIRST_ROWS)
    pc.press("down")
    pc.wait_change(before, FIRST_ROWS)
    highlight_row = FIRST_ROWS[1] + ImageChops.difference(before, pc.screen(FIRST_ROWS)).getbbox()[1]

    times = []
    for press in range(KEY_PRESSES):
        pc.wait_still(FIRST_ROWS, glances=2)
        seen = video.row(highlight_row, FIRST_ROWS[2])
        start = strike(pc, "down" if press % 2 else "up")
        watch(lambda: video.row(highlight_row, FIRST_ROWS[2]) != seen, "the focus to move")
        times.append(milliseconds_since(start))
    return statistics.median(times)


def setup_times():
    first_pages = []
    with Scenario() as pc:
        pc.set_variable("Timeout", GLOBAL, b"\xff\xff")
        for _ in range(BOOTS):
            pc.restart()
            pc.wait_log("board: handshake")
            pc.wait_still()
            video = VideoMemory(pc)
            first_pages.append(first_page_time(pc, video))
        return {"vm_first_page": statistics.median(first_pages), "vm_arrow_key": arrow_key_time(pc, video)}


def boot_time():
    """The board connects the devices before it starts the driver. The first boot fills an empty variable store."""
    times = []
    with Scenario() as pc:
        pc.set_variable("Timeout", GLOBAL, b"\0\0")
        for boot in range(1, BOOTS + 2):
            pc.restart()
            watch(lambda: pc.log().count("board: dispatching") == boot, "the driver to start")
            start = time.monotonic()
            watch(lambda: "board: image starts" in pc.log().rpartition("board: dispatching")[2], "the loader to start")
            times.append(milliseconds_since(start))
    return {"vm_entry_to_loader": statistics.median(times[1:])}


def verdict_time(pc, typed):
    """From the Enter that ends a wrong password at the start-up prompt to "Invalid Password" on the console."""
    pc.press(*typed)
    seen = pc.console().count("Invalid Password")
    start = strike(pc, "ret")
    watch(lambda: pc.console().count("Invalid Password") > seen, "the verdict")
    taken = milliseconds_since(start)
    # The prompt takes only keys struck after it is back: the next password waits for the box to be cleared.
    pc.press("enter")
    watch(lambda: " " * 20 in pc.console().rpartition("Invalid Password")[2], "the prompt again")
    return taken


def password_time():
    """The stretched digest of a typed password: an empty one is refused without it, so the difference is its cost."""
    digested, refused = [], []
    with Scenario() as pc:
        user_only = bytes(range(1, PASSWORD_FIELD + 1)) + bytes(PASSWORD_FIELD + 1)
        pc.set_variable("ORVQLXSetup", ENGINE, user_only, NV_BS)
        pc.set_variable(*CHECK_AT_EVERY_START, b"\1", NV_BS)
        for _ in range(BOOTS):
            pc.restart()
            pc.wait_console("Enter Password")
            refused.append(verdict_time(pc, ""))
            digested.append(verdict_time(pc, "wrong"))
    return {"vm_password_digest": statistics.median(digested) - statistics.median(refused)}
