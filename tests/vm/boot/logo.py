"""The quiet-boot logo with its hint and boot-logo table, and the text POST screen behind Tab."""

import io
import struct

from PIL import Image, ImageChops
from scenario import FIRMWARE, GLOBAL, Scenario

ENGINE = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"
ACPI_2 = "8868E871-E4F1-11D3-BC22-0080C73C8881"
NATIVE_RESOLUTION = 2


def boot_logo_table(pc):
    (root,) = struct.unpack("<24xQ", pc.memory(pc.configuration_table(ACPI_2), 32))
    (length,) = struct.unpack("<4xI", pc.memory(root, 8))
    tables = [pc.memory(address, 56) for (address,) in struct.iter_unpack("<Q", pc.memory(root, length)[36:])]
    (table,) = [table for table in tables if table.startswith(b"BGRT")]
    assert struct.unpack_from("<4xI2x6s", table) == (56, b"VESMOR") and sum(table) % 256 == 0, table.hex()
    return struct.unpack_from("<38xBxQII", table)


def shows(pc, picture, left, top):
    area = pc.screen((left, top, left + picture.width, top + picture.height))
    return ImageChops.difference(area, picture).getbbox() is None


with Scenario() as pc:
    pc.set_variable("Timeout", GLOBAL, b"\xff\xff")
    pc.set_variable("ORVQLXSetup", ENGINE, bytes(80) + bytes([NATIVE_RESOLUTION]), attributes=3)
    pc.power_on()
    pc.wait_log("board: handshake")
    pc.wait_text("Please press")
    pc.screenshot("logo")

    status, address, left, top = boot_logo_table(pc)
    (size,) = struct.unpack("<2xI", pc.memory(address, 6))
    logo = Image.open(io.BytesIO(pc.memory(address, size)))
    assert (status, logo.format, logo.mode) == (1, "BMP", "RGB")
    assert logo.getbbox() and shows(pc, logo, left, top), "the table's picture is not what the screen shows"

    pc.press("tab")
    pc.wait_console("F8 for the boot menu")
    pc.screenshot("post_screen")
    assert boot_logo_table(pc)[0] == 0
    width, height = pc.screen().size
    corner = (width - 100 * 8) // 2, (height - 31 * 19) // 2
    assert shows(pc, Image.open(FIRMWARE / "data" / "post_logo.bmp"), *corner), "the POST logo is not in its place"
