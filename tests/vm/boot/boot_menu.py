"""F8: the chosen device and then the others, legacy disks among them; and a loader that Secure Boot refuses."""

import ssl
import struct
import uuid
from pathlib import Path

from load_options import TEST_LOADER, partition_path, set_boot_option, set_boot_order, started_options
from scenario import GLOBAL, NV_BS, NV_BS_RT, Scenario

POPUP_CALLED = "BbsPopupCalled", "B540A530-6978-4DA7-91CB-7207D764D262"
TIME_BASED_AUTHENTICATION = 0x20


def mark_partition_active(drive):
    with drive.image.open("r+b") as image:
        image.seek(446)
        image.write(b"\x80")


def switch_secure_boot_on(pc):
    """With a platform key and nothing else enrolled, no loader is trusted. Custom mode takes the key unsigned."""
    certificate = ssl.PEM_cert_to_DER_cert(Path("/usr/share/ovmf/PkKek-1-snakeoil.pem").read_text())
    x509, pkcs7 = (uuid.UUID(guid).bytes_le for guid in ("A5C059A1-94E4-4AA7-87B5-AB155C2BF072", "4AAFD29D-68DF-49EE-8AA9-347D375665A7"))
    authentication = struct.pack("<HBB12xIHH16s", 2024, 1, 1, 24, 0x200, 0x0EF1, pkcs7)
    key_list = struct.pack("<16sIII16x", x509, 44 + len(certificate), 0, 16 + len(certificate)) + certificate
    pc.set_variable("CustomMode", "C076EC0C-7028-4399-A072-71EE5C448B9F", b"\x01", NV_BS)
    pc.set_variable("PK", GLOBAL, authentication + key_list, NV_BS_RT | TIME_BASED_AUTHENTICATION)


def open_boot_menu(pc):
    pc.enter_setup("f8")
    pc.wait_text("select boot device")


with Scenario() as pc:
    pc.drives.remove(pc.disk)
    pc.stick.write("loader.efi", TEST_LOADER)
    mark_partition_active(pc.add_drive(bus="sata", model="Legacy Disk"))
    for number, name in ((0x11, "Alpha"), (0x12, "Bravo"), (0x13, "Charlie")):
        set_boot_option(pc, number, name, partition_path(pc.stick, "\\loader.efi"), active=name != "Bravo")
    set_boot_order(pc, 0x11, 0x12, 0x13)
    pc.set_variable("Timeout", GLOBAL, b"\xff\xff")
    pc.power_on()

    open_boot_menu(pc)
    pc.wait_text("Charlie")
    pc.screenshot("menu")
    assert not pc.find_text("Bravo")
    pc.press("down", "enter")
    pc.wait_log("board: legacy boot of disk 0")
    assert started_options(pc)[:2] == [0x13, 0x11] and 0x12 not in started_options(pc), pc.log()
    assert pc.variable(*POPUP_CALLED) == struct.pack("<I", 0x55AA55AA)

    pc.restart()
    open_boot_menu(pc)
    started = started_options(pc)
    switch_secure_boot_on(pc)
    pc.press("enter")
    pc.wait_console("Secure Boot Violation")
    pc.wait_console("Ok")  # the box's button comes last, below however long a message
    pc.wait_still()
    pc.screenshot("violation")
    assert started_options(pc) == started
