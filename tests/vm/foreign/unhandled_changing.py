"""A stock driver that answers CHANGING with EFI_UNSUPPORTED, because it acts only once a value changed."""

from advanced_page import PROMPTS, VALUES, save_and_reset, type_value, wait_for_key_at_post
from ipv4_page import IPV4_SETTINGS, STATIC, open_ipv4_page, policy, switch
from scenario import Scenario

FIELDS = ("Local IP Address", "10.0.2.77"), ("Local NetMask", "255.255.255.0"), ("Local Gateway", "10.0.2.2")
ADDRESS = bytes((10, 0, 2, 77))


def switch_on_unhandled(pc, prompt):
    """The driver takes no part in CHANGING, and acts on CHANGED."""
    switch(pc, prompt)
    pc.wait_log("board: CHANGING of question")
    pc.wait_log("answered Unsupported")
    pc.wait_log("board: CHANGED of question")


with Scenario() as pc:
    wait_for_key_at_post(pc)
    pc.power_on()
    open_ipv4_page(pc)
    assert policy(pc) == STATIC and not pc.find_text("Local IP Address", PROMPTS)

    switch_on_unhandled(pc, "Configured")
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
