"""A user whose access level the store will not keep is shown what a user gets: the board's forms go by it."""

from advanced_page import BOTTOM_BAR, PROMPTS, VALUES, wait_for_key_at_post
from scenario import NV_BS, Scenario
from stored_passwords import ENGINE, SYSTEM_ACCESS, answer_prompt, stored_form

USER, ADMIN = "vxwzv", "qzjkq"

with Scenario() as pc:
    wait_for_key_at_post(pc)
    pc.set_variable("ORVQLXSetup", ENGINE, stored_form(USER) + stored_form(ADMIN) + b"\0", NV_BS)
    pc.make_unwritable(*SYSTEM_ACCESS)
    pc.power_on()
    pc.enter_setup()
    answer_prompt(pc, USER)
    pc.wait_text("Advanced Mode", BOTTOM_BAR)
    pc.press("f7")
    pc.wait_text("BIOS Information", PROMPTS)
    _, y = pc.wait_text("Access Level", PROMPTS)
    pc.wait_text("User", (VALUES[0], y - 12, VALUES[2], y + 12))
    pc.screenshot("user_level")
    assert not pc.find_text("Administrator", VALUES)
    assert pc.variable(*SYSTEM_ACCESS) is None
    pc.power_off()
