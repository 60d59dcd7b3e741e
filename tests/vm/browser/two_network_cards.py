"""Two network cards of one kind: the same change on each card's IPv4 page is two lines of the review and of
the log, and the save reaches both cards' drivers."""

from advanced_page import (ACCENT_COLOR, BACK_ARROW, BOTTOM_BAR, DIALOG, PROMPTS, enter_advanced_page, open_tab,
                           save_and_reset, wait_for_key_at_post)
from ipv4_page import DHCP, STATIC, switch
from scenario import Scenario

IPV4_PAGE = "IPv4 Network Configuration"
CARDS = "525400123456", "525400123457"
SETTINGS_VENDOR = "5B446ED1-E30B-4FAA-871A-3654ECA36080"
SECOND_NETWORK = ["-netdev", "user,restrict=on,id=second",
                  "-device", "virtio-net-pci,netdev=second,romfile=,mac=52:54:00:12:34:57"]
LINES = "Configured [Disabled]->[Enabled]", "Enable DHCP [Disabled]->[Enabled]"
EVENT_LOG = "BiosEventLog", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"


def policy(pc, card):
    return int.from_bytes(pc.variable(card, SETTINGS_VENDOR)[-4:], "little")


def logged_lines(pc):
    """Behind the time stamp."""
    return pc.variable(*EVENT_LOG)[44:].decode("utf-16-le").split("\0")[:-1]


def below(area, y):
    return area[0], y + 12, area[2], area[3]


def wait_twice(pc, line, area):
    """Each card's line, one under the other."""
    _, y = pc.wait_text(line, area)
    pc.wait_text(line, below(area, y))


def open_card_page(pc, card):
    """Both cards' pages have the one title; the second card's stands lower in the list."""
    open_tab(pc, "Advanced")
    pc.press("end")
    pc.wait_still(PROMPTS)
    x, y = pc.wait_text(IPV4_PAGE, PROMPTS)
    if card:
        x, y = pc.wait_text(IPV4_PAGE, below(PROMPTS, y))
    pc.click(x, y)
    pc.wait(lambda: pc.screen().getpixel(BACK_ARROW) == ACCENT_COLOR, f"card {card}'s page")
    pc.wait_text("Configured", PROMPTS)


with Scenario(qemu_arguments=SECOND_NETWORK) as pc:
    wait_for_key_at_post(pc)
    pc.power_on()
    enter_advanced_page(pc)
    assert [policy(pc, card) for card in CARDS] == [STATIC, STATIC]
    for card in range(len(CARDS)):
        open_card_page(pc, card)
        switch(pc, "Configured")
        pc.wait_text("Enable DHCP", PROMPTS)
        switch(pc, "Enable DHCP")
        pc.wait_text_gone("Local IP Address", PROMPTS)
        pc.screenshot(f"card {card}")
        pc.press("esc")

    pc.press("f10")
    pc.wait_text("Save configuration and reset", DIALOG)
    pc.wait_still(DIALOG)
    pc.screenshot("review")
    for line in LINES:
        wait_twice(pc, line, DIALOG)
    pc.press("esc")
    pc.wait_text_gone("Cancel", DIALOG)
    save_and_reset(pc)

    enter_advanced_page(pc)
    assert [policy(pc, card) for card in CARDS] == [DHCP, DHCP], [policy(pc, card) for card in CARDS]
    assert logged_lines(pc) == [*LINES, *LINES], logged_lines(pc)
    pc.click_text("Last Modified", BOTTOM_BAR)
    pc.wait_text("Cancel", DIALOG)
    pc.wait_still(DIALOG)
    pc.screenshot("last modified")
    for line in LINES:
        wait_twice(pc, line, DIALOG)
