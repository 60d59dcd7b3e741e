"""A stored password that cannot be read lets nobody past, and is still there once it can be read again."""

from advanced_page import wait_for_key_at_post
from scenario import NV_BS, Scenario
from stored_passwords import CHECK_AT_EVERY_START, ENGINE, SYSTEM_ACCESS, answer_prompt, stored_form

USER, ADMIN = "vxwzv", "qzjkq"
SETTINGS = stored_form(USER) + stored_form(ADMIN) + b"\1"

with Scenario() as pc:
    wait_for_key_at_post(pc)
    pc.set_variable("ORVQLXSetup", ENGINE, SETTINGS, NV_BS)
    pc.set_variable(*CHECK_AT_EVERY_START, b"\1", NV_BS)
    pc.make_unreadable("ORVQLXSetup", ENGINE)
    pc.power_on()
    answer_prompt(pc, USER)
    pc.wait_console("The stored password cannot be read.")
    for typed in (ADMIN, USER):
        pc.wait_console("Invalid Password")
        pc.press("enter", *typed, "enter")
    pc.wait_log("status code 80000002 03051001")
    pc.screenshot("refused")
    assert pc.variable(*SYSTEM_ACCESS) is None
    pc.power_off()

    pc.power_on()
    answer_prompt(pc, USER)
    pc.wait_log("board: handshake")
    assert pc.variable(*SYSTEM_ACCESS) == b"\1"
    assert pc.variable("ORVQLXSetup", ENGINE) == SETTINGS
    pc.power_off()
