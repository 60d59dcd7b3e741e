"""The stock firmware's form sets are parsed, read through its routing, and served by our form browser."""

from advanced_page import (DIALOG, PROMPTS, confirm, enter_advanced_page, focus_row, open_page, open_tab,
                           wait_for_key_at_post)
from scenario import Scenario

DYNAMIC_PAGE_COUNT = "DynamicPageCount", "B63BF800-F267-4F55-9217-E97FB3B69846"
STOCK_FORM_SETS = 10
# The IPv4 driver keeps its settings under the network card's address; its policy ends that variable.
IPV4_SETTINGS = "525400123456", "5B446ED1-E30B-4FAA-871A-3654ECA36080"
STATIC, DHCP = 0, 1


def form_set_count(pc):
    return int.from_bytes(pc.variable(*DYNAMIC_PAGE_COUNT), "little")


def policy(pc):
    return int.from_bytes(pc.variable(*IPV4_SETTINGS)[-4:], "little")


def open_ipv4_page(pc):
    enter_advanced_page(pc)
    open_tab(pc, "Advanced")
    pc.press("end")
    pc.wait_still(PROMPTS)
    open_page(pc, "IPv4 Network Configuration")
    pc.wait_text("Configured", PROMPTS)


def switch(pc, prompt):
    focus_row(pc, prompt)
    pc.press("enter")


def is_configured_after_reloading(pc):
    """With DHCP, the driver calls itself configured only some time after it took the values."""
    pc.press("f2")
    confirm(pc, "Load Previous Values?")
    pc.wait_text_gone("Load Previous Values?", DIALOG)
    pc.wait_still(PROMPTS)
    return pc.find_text("Enable DHCP", PROMPTS)


with Scenario() as pc:
    wait_for_key_at_post(pc)
    pc.power_on()
    open_ipv4_page(pc)
    assert form_set_count(pc) == STOCK_FORM_SETS
    assert policy(pc) == STATIC and not pc.find_text("Enable DHCP", PROMPTS)

    # Nothing has been routed yet, so the driver can only learn of these two from BrowserCallback.
    switch(pc, "Configured")
    pc.wait_text("Local IP Address", PROMPTS)
    switch(pc, "Enable DHCP")
    pc.wait_text_gone("Local IP Address", PROMPTS)
    pc.click_text("Save Changes and Exit", PROMPTS)
    pc.wait(lambda: policy(pc) == DHCP, "the driver to take the values")
    pc.wait_text("Save configuration and exit", DIALOG)
    pc.press("esc")

    # An edit that the driver has not taken goes with "Load Previous Values", which reads its values again.
    switch(pc, "Configured")
    pc.wait_text_gone("Enable DHCP", PROMPTS)
    pc.wait(lambda: is_configured_after_reloading(pc), "the driver to report its values")
    assert not pc.find_text("Local IP Address", PROMPTS)
    pc.screenshot("read back")
