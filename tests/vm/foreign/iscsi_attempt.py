"""An iSCSI attempt added, filled, saved and read back, through setup's pages alone.

The driver fills a new attempt in the browser's copy of its variable from the callback of a question that has no
variable of its own, and reads it back when the attempt is saved.
"""

from advanced_page import (PROMPTS, VALUES, enter_advanced_page, open_page, open_tab, type_value, wait_for_highlight,
                           wait_for_key_at_post, ROW_MARGIN)
from scenario import Scenario

HELP = (0, 586, 833, 700)
SWITCH_ON_X, SWITCHED_ON = 540, (21, 128, 143)
OUT_OF_THE_WAY = (1000, 760)
MAC = "MAC 52:54:00:12:34:56"
INITIATOR = "iqn.2026-12.com.example:pc"
TARGET, ADDRESS = "iqn.2026-12.com.example:disk", "10.0.2.100"
ATTEMPT = "Attempt 1", "59324945-EC44-4C0D-B1CD-9DB139DF070C"
# What the driver puts in a new attempt, besides its name: the least timeout it takes, and an ISID from the card's
# address.
DEFAULTS = {"Connection Establishing Timeout": "1000", "ISID": "125400123456"}
SAVED = {"iSCSI Mode": "Enabled", "Connection Establishing Timeout": "1500",
         "Target Name": TARGET, "Target Address": ADDRESS, "Authentication Type": "None"}


def open_iscsi_page(pc):
    enter_advanced_page(pc)
    open_tab(pc, "Advanced")
    pc.press("end")
    pc.wait_still(PROMPTS)
    open_page(pc, "iSCSI Configuration")
    pc.wait_text("Add an Attempt", PROMPTS)
    pc.wait_still(PROMPTS)


def row_area(pc, prompt):
    _, y = pc.wait_text(prompt, PROMPTS)
    return VALUES[0], y - 15, VALUES[2], y + 15


def wait_value(pc, prompt, value):
    pc.move(*OUT_OF_THE_WAY)
    pc.wait_text(value, row_area(pc, prompt))


def value_picture(pc, prompt):
    """For a value of one character, which is not read. The row must not have the focus."""
    pc.move(*OUT_OF_THE_WAY)
    _, y = pc.wait_text(prompt, PROMPTS)
    return pc.screen((VALUES[0] + 15, y - 8, VALUES[2] - 40, y + 8))


def holds_text(pc, prompt):
    """For a box whose grey text is not read reliably: an empty one has a single colour."""
    return len(set(value_picture(pc, prompt).getdata())) > 20


def choose(pc, prompt, option):
    _, y = pc.wait_text(prompt, PROMPTS)
    pc.click(VALUES[0] + 150, y)
    pc.wait_still()
    pc.click_text(option)
    wait_value(pc, prompt, option)


def switch_on(pc, prompt):
    _, y = pc.wait_text(prompt, PROMPTS)
    pc.click(SWITCH_ON_X, y)
    pc.move(*OUT_OF_THE_WAY)
    pc.wait(lambda: is_on(pc, prompt), f"{prompt!r} to be on")


def is_on(pc, prompt):
    """The switch's text is not read on its lit half."""
    _, y = pc.wait_text(prompt, PROMPTS)
    return pc.screen().getpixel((SWITCH_ON_X, y)) == SWITCHED_ON


def wait_values(pc, expected):
    """On the attempt page, which is longer than the screen."""
    for prompt, value in expected.items():
        if not pc.find_text(prompt, PROMPTS):
            pc.press("pagedown")
            pc.wait_still(PROMPTS)
        wait_value(pc, prompt, value)


def attempt_fields(stored):
    """The attempt as the driver keeps it. The places were found by comparing attempts saved with and without
    the mode, DHCP, retries and timeout; the mode and DHCP are the two switch bytes, in some order."""
    target = stored.index(TARGET.encode())
    timeout = stored.index(bytes.fromhex("125400123456")) - 3
    return {"switches": (stored[184], stored[222]), "target": stored[target:stored.index(0, target)].decode(),
            "timeout": int.from_bytes(stored[timeout:timeout + 2], "little"), "retries": stored[timeout + 2],
            "address": bytes([10, 0, 2, 100]) in stored}


with Scenario() as pc:
    wait_for_key_at_post(pc)
    pc.power_on()
    open_iscsi_page(pc)
    type_value(pc, "iSCSI Initiator Name", INITIATOR)
    pc.wait_text(INITIATOR, VALUES)
    pc.click_text("Add an Attempt", PROMPTS)
    pc.click_text(MAC, PROMPTS)
    pc.wait_text("iSCSI Mode", PROMPTS)
    pc.move(*OUT_OF_THE_WAY)
    pc.wait_still(PROMPTS)
    pc.screenshot("new attempt")
    for prompt, value in DEFAULTS.items():
        wait_value(pc, prompt, value)
    assert holds_text(pc, "iSCSI Attempt Name")

    choose(pc, "iSCSI Mode", "Enabled")
    type_value(pc, "Connection Retry Count", "2")
    type_value(pc, "Connection Establishing Timeout", "1500")
    retries = value_picture(pc, "Connection Retry Count")
    switch_on(pc, "Enable DHCP")
    pc.wait_text("Get target info via DHCP", PROMPTS)
    pc.press("pagedown")
    pc.wait_still(PROMPTS)
    type_value(pc, "Target Name", TARGET)
    type_value(pc, "Target Address", ADDRESS)
    choose(pc, "Authentication Type", "None")
    pc.wait_still(PROMPTS)
    pc.screenshot("filled")
    pc.click_text("Save Changes", PROMPTS)
    pc.wait_text(MAC, PROMPTS)
    stored = pc.variable(*ATTEMPT)
    fields = attempt_fields(stored)
    assert fields == {"switches": (1, 1), "target": TARGET, "timeout": 1500, "retries": 2, "address": True}, fields

    pc.press("esc")
    _, y = pc.wait_text("Attempt 1", PROMPTS)
    pc.press("down", "down", "down")
    wait_for_highlight(pc, ROW_MARGIN, y)
    pc.wait_text("iSCSI mode: Enabled", HELP)
    pc.screenshot("help")

    pc.restart()
    open_iscsi_page(pc)
    pc.click_text("Attempt 1", PROMPTS)
    pc.wait_text("iSCSI Mode", PROMPTS)
    pc.wait_still(PROMPTS)
    assert value_picture(pc, "Connection Retry Count") == retries
    wait_values(pc, SAVED)
    pc.press("pageup")
    pc.wait_still(PROMPTS)
    assert is_on(pc, "Enable DHCP")
    pc.screenshot("after restart")
