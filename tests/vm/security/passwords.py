"""The administrator password from setting it to clearing it, the user password at start-up, and a drive's."""

from advanced_page import BOTTOM_BAR, DIALOG, PROMPTS, confirm, open_page, save_and_reset, wait_for_key_at_post
from scenario import NV_BS, Scenario
from stored_passwords import CHECK_AT_EVERY_START, ENGINE, FIELD_SIZE, SYSTEM_ACCESS, answer_prompt, stored_form

ADMIN, USER, DRIVE = "qzjkq", "vxwzv", "jqxkz"


def open_security_page(pc):
    pc.wait_text("Advanced Mode", BOTTOM_BAR)
    pc.press("f7")
    open_page(pc, "Security")


def open_password_dialog(pc):
    pc.click_text("Administrator Password", PROMPTS)
    pc.wait_text("Confirm New Password", DIALOG)


def fill_in(pc, *fields):
    for text in fields:
        pc.press(*text, "tab")
    pc.press("enter")


def set_and_clear(pc):
    pc.set_variable("ORVQLXSetup", ENGINE, b"", NV_BS)
    pc.power_on()
    pc.enter_setup()
    open_security_page(pc)
    open_password_dialog(pc)
    fill_in(pc, ADMIN, ADMIN)
    save_and_reset(pc)
    settings, attributes = pc.variable_with_attributes("ORVQLXSetup", ENGINE)
    assert settings[:-1] == bytes(FIELD_SIZE) + stored_form(ADMIN) and attributes == NV_BS, (settings, attributes)

    pc.enter_setup()
    answer_prompt(pc, ADMIN.upper())
    open_security_page(pc)
    open_password_dialog(pc)
    assert pc.variable(*SYSTEM_ACCESS) == b"\0"
    fill_in(pc, "wrong", "", "")
    confirm(pc, "Invalid Current Password. Retry?")
    pc.wait_text("Confirm New Password", DIALOG)
    fill_in(pc, ADMIN, "", "")
    confirm(pc, "Clear Old Password. Continue?")
    save_and_reset(pc)


def lock_the_drive(pc):
    pc.enter_setup()
    open_security_page(pc)
    open_page(pc, "Zentor Virtual SSD")
    pc.press("down", "enter")
    pc.wait_text("Confirm New Password", DIALOG)
    fill_in(pc, DRIVE, DRIVE)
    save_and_reset(pc)
    pc.wait_console("Enter User password:")
    pc.screenshot("locked_drive")
    pc.press(*DRIVE, "enter")
    pc.wait_log("board: handshake")
    pc.power_off()


def fail_three_times(pc):
    pc.set_variable("ORVQLXSetup", ENGINE, stored_form(USER) + stored_form(ADMIN) + b"\1", NV_BS)
    pc.power_on()
    pc.enter_setup()
    answer_prompt(pc, "a")
    for wrong in "bc":
        pc.wait_console("Invalid Password")
        pc.press("enter", wrong, "enter")
    pc.wait_log("status code 80000002 03051001")
    pc.press("enter", *ADMIN, "enter")
    pc.wait_text("Invalid Password")
    pc.screenshot("halted")
    assert pc.variable(*SYSTEM_ACCESS) is None
    pc.power_off()


def boot_as_user(pc):
    pc.set_variable(*CHECK_AT_EVERY_START, b"\1", NV_BS)
    pc.power_on()
    answer_prompt(pc, USER)
    pc.wait_log("board: handshake")
    assert pc.variable(*SYSTEM_ACCESS) == b"\1"
    pc.press("del")
    pc.wait_console("GRUB")
    pc.power_off()


with Scenario() as pc:
    wait_for_key_at_post(pc)
    fail_three_times(pc)
    boot_as_user(pc)
    set_and_clear(pc)
    lock_the_drive(pc)
    traces = b"".join((pc.state / name).read_bytes() for name in ("variables.fd", "board.log", "console.log"))
    for text in (case(password) for password in (ADMIN, USER, DRIVE) for case in (str.lower, str.upper)):
        assert text.encode() not in traces and text.encode("utf-16-le") not in traces, text
