"""The list of other drivers' form sets keeps its order while their drivers replace their forms."""

from advanced_page import PROMPTS, enter_advanced_page, open_page, open_tab, type_value, wait_for_key_at_post
from scenario import Scenario

LISTED = ("Secure Boot Configuration", "Driver Health Manager", "RAM Disk Configuration", "Tls Auth Configuration",
          "iSCSI Configuration", "VLAN Configuration", "IPv4 Network Configuration", "IPv6 Network Configuration",
          "HTTP Boot Configuration")
AWAY = (700, 650)
DRIVER_BOX = (512, 362)


def listed_order(pc, name):
    pc.press("end")
    pc.move(*AWAY)
    pc.wait_still(PROMPTS)
    pc.screenshot(name)
    places = {title: pc.wait_text(title, PROMPTS)[1] for title in LISTED}
    return sorted(LISTED, key=places.get)


def add_vlan(pc):
    open_page(pc, "VLAN Configuration")
    pc.click_text("Enter Configuration Menu", PROMPTS)
    pc.wait_text("Add VLAN", PROMPTS)
    type_value(pc, "VLAN ID", "7")
    pc.click_text("Add VLAN", PROMPTS)
    pc.move(*AWAY)
    pc.wait_text("VLAN ID: 7", PROMPTS)
    pc.screenshot("vlan added")
    back(pc, 2)


def back(pc, pages):
    for _ in range(pages):
        pc.press("esc")
        pc.wait_still(PROMPTS)


def create_ram_disk(pc):
    open_page(pc, "RAM Disk Configuration")
    pc.click_text("Create raw", PROMPTS)
    pc.move(*AWAY)
    pc.wait_text("Create & Exit", PROMPTS)
    pc.wait_still(PROMPTS)
    pc.screenshot("new ram disk")
    pc.click_text("Create & Exit", PROMPTS)
    pc.move(*AWAY)
    pc.wait_text("Created RAM disk list", PROMPTS)
    pc.wait_still(PROMPTS)
    pc.screenshot("ram disk created")
    back(pc, 1)


def refuse_initiator_name(pc):
    open_page(pc, "iSCSI Configuration")
    type_value(pc, "iSCSI Initiator Name", "bad name")
    # The driver says so in a text box of its own.
    pc.wait(lambda: pc.screen().getpixel(DRIVER_BOX)[2] > 0x80, "the driver's box")
    pc.screenshot("name refused")
    pc.press("enter")
    pc.wait(lambda: pc.screen().getpixel(DRIVER_BOX)[2] < 0x80, "the driver's box to go")
    back(pc, 1)


with Scenario() as pc:
    wait_for_key_at_post(pc)
    pc.power_on()
    enter_advanced_page(pc)
    open_tab(pc, "Advanced")
    first = listed_order(pc, "list at first")

    add_vlan(pc)
    assert (order := listed_order(pc, "list after a new VLAN")) == first, order

    create_ram_disk(pc)
    assert (order := listed_order(pc, "list after a new RAM disk")) == first, order

    refuse_initiator_name(pc)
    assert (order := listed_order(pc, "list after a refused name")) == first, order
