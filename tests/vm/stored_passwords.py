"""The passwords as the engine stores them, and the prompt that asks for one."""

import hashlib
import re

from scenario import FIRMWARE

ENGINE = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"
SYSTEM_ACCESS = "SystemAccess", "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"
CHECK_AT_EVERY_START = "CheckUserPSW", "EF08280A-BC68-491B-AB3B-592562DAE583"
SALT = re.search(r'kPasswordSalt\[] = "(.*)"', (FIRMWARE / "data" / "settings.h").read_text())[1].encode()
FIELD_SIZE = 40


def stored_form(password):
    return hashlib.pbkdf2_hmac("sha256", password.upper().encode("utf-16-le").ljust(FIELD_SIZE, b"\0"), SALT, 4_000, FIELD_SIZE)


def answer_prompt(pc, password):
    pc.wait_log("status code 00000001 03051006")
    pc.wait_console("Enter Password")
    pc.press(*password, "enter")
