"""Forms that were written without setup in mind: those of the virtual PC's own firmware."""

from advanced_page import (PROMPTS, VALUES, confirm, enter_advanced_page, focus_row, open_page, open_tab, type_value,
                           wait_for_key_at_post)
from scenario import Scenario

HEADER = (0, 111, 837, 155)
FORM_SETS = ("Secure Boot Configuration", "RAM Disk Configuration", "Tls Auth Configuration", "iSCSI Configuration",
             "VLAN Configuration", "IPv6 Network Configuration", "HTTP Boot Configuration")
SCREEN_CENTER = (512, 340)
ADDRESS = "10.0.2.77"


def list_other_drivers(pc):
    open_tab(pc, "Advanced")
    pc.press("end")
    pc.wait_still(PROMPTS)


with Scenario() as pc:
    wait_for_key_at_post(pc)
    pc.power_on()
    enter_advanced_page(pc)
    list_other_drivers(pc)
    pc.screenshot("list")
    for title in FORM_SETS:
        open_page(pc, title)
        pc.wait_text(f"Advanced\\{title}", HEADER)
        pc.press("esc")
        pc.wait_text("IPv4 Network Configuration", PROMPTS)

    open_page(pc, "IPv4 Network Configuration")
    focus_row(pc, "Configured")
    pc.press("enter")
    type_value(pc, "Local IP Address", ADDRESS)
    type_value(pc, "Local NetMask", "255.255.255.0")
    # The driver complains in a text box of its own, of which nothing may remain.
    pc.click_text("Save Changes and Exit", PROMPTS)
    pc.wait(lambda: pc.screen().getpixel(SCREEN_CENTER)[2] > 0x80, "the driver's box")
    pc.press("enter")
    pc.wait(lambda: pc.screen().getpixel(SCREEN_CENTER)[2] < 0x80, "the driver's box to go")
    type_value(pc, "Local Gateway", "10.0.2.2")
    pc.screenshot("entered")
    pc.click_text("Save Changes and Exit", PROMPTS)
    confirm(pc, "Save configuration and exit")
    pc.wait_console("GRUB")

    pc.restart()
    enter_advanced_page(pc)
    list_other_drivers(pc)
    open_page(pc, "IPv4 Network Configuration")
    pc.wait_text(ADDRESS, VALUES)
    pc.screenshot("after restart")
