"""Boot#### variables for the scenarios, and what the test loader says when it is started through them."""

import re
import struct

from scenario import FIRMWARE, GLOBAL
from virtual_pc import MEBIBYTE, SECTOR

TEST_LOADER = FIRMWARE / "test_loader.efi"


def node(kind, subtype, data):
    return struct.pack("<BBH", kind, subtype, 4 + len(data)) + data


def utf16z(text):
    return f"{text}\0".encode("utf-16-le")


def partition_path(drive, file=None):
    """The short form that an installer writes: the partition, and a file on it."""
    with drive.image.open("rb") as image:
        signature = image.read(444)[440:]
    sectors = (drive.image.stat().st_size - MEBIBYTE) // SECTOR
    path = node(4, 1, struct.pack("<IQQ16sBB", 1, MEBIBYTE // SECTOR, sectors, signature, 1, 1))
    return path + (node(4, 4, utf16z(file)) if file else b"") + node(0x7F, 0xFF, b"")


def set_boot_option(pc, number, description, path, data=b"", active=True):
    pc.set_variable(f"Boot{number:04X}", GLOBAL, struct.pack("<IH", active, len(path)) + utf16z(description) + path + data)


def set_boot_order(pc, *numbers):
    pc.set_variable("BootOrder", GLOBAL, struct.pack(f"<{len(numbers)}H", *numbers))


def started_options(pc):
    return [int(number, 16) for number in re.findall(r"loader: ([0-9A-F]{4}) ", pc.log())]
