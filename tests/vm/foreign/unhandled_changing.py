"""A stock driver that answers CHANGING with EFI_UNSUPPORTED, because it acts only once a value changed."""

from advanced_page import (PROMPTS, VALUES, enter_advanced_page, focus_row, open_page, open_tab, save_and_reset,
                           type_value, wait_for_key_at_post)
from scenario import Scenario

# The IPv4 driver keeps its settings under the network card's address; its policy ends that variable.
IPV4_SETTINGS = "525400123456", "5B446ED1-E30B-4FAA-871A-3654ECA36080"
STATIC = 0
FIELDS = ("Local IP Address", "10.0.2.77"), ("Local NetMask", "255.255.255.0"), ("Local Gateway", "10.0.2.2")
ADDRESS = bytes((10, 0, 2, 77))


def policy(pc):
    return int.from_bytes(pc.variable(*IPV4_SETTINGS)[-4:], "little")


def open_ipv4_page(pc):
    enter_advanced_page(pc)
    open_tab(pc, "Advanced")
    pc.press("end")
    pc.wait_still(PROMPTS)
    open_page(pc, "IPv4 Network Configuration")
    pc.wait_text("Configured", PROMPTS)


def switch_on(pc, prompt):
    focus_row(pc, prompt)
    pc.press("enter")
    pc.wait_log("board: CHANGING of question")
    pc.wait_log("answered Unsupported")
    pc.wait_log("board: CHANGED of question")


with Scenario() as pc:
    wait_for_key_at_post(pc)
    pc.power_on()
    open_ipv4_page(pc)
    assert policy(pc) == STATIC and not pc.find_text("Local IP Address", PROMPTS)

    switch_on(pc, "Configured")
    pc.wait_text("Enable DHCP", PROMPTS)
    for prompt, text in FIELDS:
        type_value(pc, prompt, text)
    pc.screenshot("changed")
    save_and_reset(pc)
    assert ADDRESS in pc.variable(*IPV4_SETTINGS)

    open_ipv4_page(pc)
    # The address rows are there only while the card counts as configured, and without DHCP.
    pc.wait_text("Local IP Address", PROMPTS)
    pc.wait_text(FIELDS[0][1], VALUES)
    pc.screenshot("after restart")
    assert policy(pc) == STATIC and ADDRESS in pc.variable(*IPV4_SETTINGS)
