"""The stock IPv4 driver's page, and the variable in which the driver keeps what it was given."""

from advanced_page import PROMPTS, enter_advanced_page, focus_row, open_page, open_tab

# Named for the network card's address; the policy ends it.
IPV4_SETTINGS = "525400123456", "5B446ED1-E30B-4FAA-871A-3654ECA36080"
STATIC, DHCP = 0, 1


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
