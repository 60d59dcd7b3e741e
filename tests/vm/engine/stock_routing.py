"""The stock firmware's form sets are parsed, read through its routing, and served by our form browser."""

from advanced_page import DIALOG, PROMPTS, confirm, wait_for_key_at_post
from ipv4_page import DHCP, STATIC, open_ipv4_page, policy, switch
from scenario import Scenario

DYNAMIC_PAGE_COUNT = "DynamicPageCount", "B63BF800-F267-4F55-9217-E97FB3B69846"
STOCK_FORM_SETS = 10


def form_set_count(pc):
    return int.from_bytes(pc.variable(*DYNAMIC_PAGE_COUNT), "little")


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
