"""A value that a stock driver refuses once it was taken goes back to the one that the driver keeps."""

from advanced_page import (PROMPTS, VALUES, enter_advanced_page, focus_row, open_page, open_tab, type_value,
                           wait_for_key_at_post)
from scenario import Scenario

INITIATOR_NAME = "I_NAME", "59324945-EC44-4C0D-B1CD-9DB139DF070C"
KEPT, REFUSED = "iqn.2026-12.com.example:pc", "bad name"
# In the driver's box, which is drawn in the text console's colours.
BOX_BACKGROUND, BOX_BLUE = (512, 340), (0, 0, 152)


def open_iscsi_page(pc):
    open_tab(pc, "Advanced")
    pc.press("end")
    pc.wait_still(PROMPTS)
    open_page(pc, "iSCSI Configuration")
    pc.wait_text("iSCSI Initiator Name", PROMPTS)


with Scenario() as pc:
    wait_for_key_at_post(pc)
    pc.power_on()
    enter_advanced_page(pc)
    open_iscsi_page(pc)
    type_value(pc, "iSCSI Initiator Name", KEPT)
    pc.wait_log("board: CHANGED of question")
    pc.wait(lambda: pc.variable(*INITIATOR_NAME) == KEPT.encode() + b"\0", "the driver to take the name")

    focus_row(pc, "iSCSI Initiator Name")
    pc.press(*["backspace"] * len(KEPT))
    pc.type(REFUSED)
    pc.press("enter")
    # The driver takes the value first, and refuses it in a text box of its own once it was told of the change.
    pc.wait_log("board: CHANGING of question")
    pc.wait(lambda: pc.screen().getpixel(BOX_BACKGROUND) == BOX_BLUE, "the driver's box")
    pc.screenshot("the driver's box")
    pc.press("enter")
    pc.wait_log("answered Protocol Error")
    pc.wait_text(KEPT, VALUES)
    assert not pc.find_text(REFUSED, VALUES)
    pc.screenshot("kept name")
    assert pc.variable(*INITIATOR_NAME) == KEPT.encode() + b"\0"

    pc.press("esc")
    pc.wait_text("iSCSI Configuration", PROMPTS)
    open_page(pc, "iSCSI Configuration")
    pc.wait_text(KEPT, VALUES)
    assert not pc.find_text(REFUSED, VALUES)
    pc.screenshot("reopened")
