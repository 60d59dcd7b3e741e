"""With no key pressed: the logo and its hint, BootNext, then the boot order up to GRUB, which can ask for setup
at the next start."""

import struct

from load_options import TEST_LOADER, partition_path, set_boot_option, set_boot_order, started_options
from scenario import GLOBAL, Scenario
from virtual_pc import DEFAULT_LOADER

BOOT_FLOW = "BootFlow", "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"
ENGINE = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"
QUIET_BOOT = 1

with Scenario() as pc:
    pc.stick.write(DEFAULT_LOADER, TEST_LOADER)
    pc.stick.write("next.efi", TEST_LOADER)
    set_boot_option(pc, 0x11, "Missing file", partition_path(pc.stick, "\\missing.efi"))
    set_boot_option(pc, 0x12, "Whole volume", partition_path(pc.stick), b"quiet splash")
    set_boot_option(pc, 0x13, "GRUB", partition_path(pc.disk, "\\EFI\\BOOT\\BOOTX64.EFI"))
    set_boot_option(pc, 0x14, "Once", partition_path(pc.stick, "\\next.efi"))
    set_boot_order(pc, 0x11, 0x12, 0x13, 0x14)
    pc.set_variable("BootNext", GLOBAL, struct.pack("<H", 0x14))
    pc.set_variable("Timeout", GLOBAL, struct.pack("<H", 5))
    pc.set_variable("ORVQLXSetup", ENGINE, bytes(80) + bytes([QUIET_BOOT]), attributes=3)
    pc.power_on()

    pc.wait_text("Please press")
    pc.screenshot("logo")
    assert not started_options(pc), pc.log()
    pc.wait_console("Restart into firmware setup")
    pc.screenshot("grub")
    assert started_options(pc) == [0x14, 0x12], pc.log()
    assert "loader: 0012 [quiet splash]" in pc.log()
    assert pc.variable("BootNext") is None
    assert pc.variable("BootCurrent") == struct.pack("<H", 0x13)

    # GRUB adds bit 0 to what the variable holds, and resets.
    pc.set_variable("OsIndications", GLOBAL, struct.pack("<Q", 0x4))
    pc.press("down", "enter")
    pc.wait_restart()
    pc.wait_text("Advanced Mode")
    assert pc.variable("OsIndications") == struct.pack("<Q", 0x4)
    assert pc.variable(*BOOT_FLOW) == struct.pack("<I", 4)
    assert len(started_options(pc)) == 2

    # After a visit to setup, which has drawn text and images, a loader takes the machine over.
    set_boot_option(pc, 0x14, "Once", partition_path(pc.stick, "\\next.efi"), b"exit")
    pc.set_variable("BootNext", GLOBAL, struct.pack("<H", 0x14))
    pc.set_variable("OsIndications", GLOBAL, struct.pack("<Q", 0x1))
    pc.restart()
    pc.wait_text("Advanced Mode")
    pc.press("f7")
    pc.wait_text("Hardware Monitor")
    pc.press("esc")
    pc.wait_text("Quit without saving")
    pc.press("enter")
    pc.wait_log("loader: the machine is clean")
