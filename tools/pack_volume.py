"""Packs a driver and raw files into a firmware volume (firmware file system 2)."""

import argparse
import struct
import uuid
from pathlib import Path

FILE_SYSTEM_2 = uuid.UUID("8C8CE578-8A3D-4F1C-9935-896185C32DD3")
BLOCK_SIZE = 4096
ERASED = b"\xff"
# Readable, memory-mapped, erase polarity 1, aligned to 8 bytes.
VOLUME_ATTRIBUTES = 0x00030C06
ERASE_POLARITY = 0x800

FREEFORM_FILE, DRIVER_FILE = 0x02, 0x07
PE32_SECTION, DEPENDENCY_SECTION, SUBTYPE_GUID_SECTION, RAW_SECTION = 0x10, 0x13, 0x18, 0x19
ALWAYS_DISPATCH = bytes([0x06, 0x08])  # the expression TRUE, END
NO_FILE_CHECKSUM = 0xAA
FILE_STATE_VALID = 0xF8  # as erase polarity 1 writes it; with 0 every bit is the other way round
FILE_STATE_DELETED = 0xE8


def size24(size):
    if size >= 0xFFFFFF:
        raise SystemExit("error: a file of a volume holds less than 16 MiB")
    return size.to_bytes(3, "little")


def join_aligned(pieces, alignment, filler):
    """Pads between the pieces but not after the last, which firmware would read as a further one."""
    joined = bytearray()
    for piece in pieces:
        joined += filler * (-len(joined) % alignment) + piece
    return bytes(joined)


def section(kind, content):
    return size24(4 + len(content)) + bytes([kind]) + content


def volume_file(guid, kind, sections, state=FILE_STATE_VALID, erased=ERASED):
    body = join_aligned(sections, 4, b"\0")
    name, fields = uuid.UUID(guid).bytes_le, bytes([kind, 0]) + size24(24 + len(body))
    checksum = -sum(name + fields) & 0xFF
    written = state if erased == ERASED else ~state & 0xFF
    return name + bytes([checksum, NO_FILE_CHECKSUM]) + fields + bytes([written]) + body


def volume(files, erased=ERASED):
    """`erased` is what flash reads as where nothing was written: all ones, or all zeros."""
    header_format = "<16x16sQ4sIHHHxBII8x"
    header_size = struct.calcsize(header_format)
    attributes = VOLUME_ATTRIBUTES if erased == ERASED else VOLUME_ATTRIBUTES & ~ERASE_POLARITY
    body = join_aligned(files, 8, erased)
    blocks = (header_size + len(body)) // BLOCK_SIZE + 1
    size = blocks * BLOCK_SIZE

    def header(checksum):
        return struct.pack(header_format, FILE_SYSTEM_2.bytes_le, size, b"_FVH", attributes, header_size,
                           checksum, 0, 2, blocks, BLOCK_SIZE)

    checksum = -sum(struct.unpack(f"<{header_size // 2}H", header(0))) & 0xFFFF
    return (header(checksum) + body).ljust(size, erased)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    pair = dict(nargs=2, metavar=("GUID", "FILE"))
    parser.add_argument("output", type=Path)
    parser.add_argument("--driver", required=True, **pair)
    parser.add_argument("--section", action="append", default=[], help="a freeform section of the driver", **pair)
    parser.add_argument("--raw", action="append", default=[], help="a file with one raw section", **pair)
    options = parser.parse_args()

    driver_guid, driver = options.driver
    sections = [section(DEPENDENCY_SECTION, ALWAYS_DISPATCH), section(PE32_SECTION, Path(driver).read_bytes())]
    for guid, path in options.section:
        sections.append(section(SUBTYPE_GUID_SECTION, uuid.UUID(guid).bytes_le + Path(path).read_bytes()))
    files = [volume_file(driver_guid, DRIVER_FILE, sections)]
    for guid, path in options.raw:
        files.append(volume_file(guid, FREEFORM_FILE, [section(RAW_SECTION, Path(path).read_bytes())]))
    options.output.write_bytes(volume(files))


if __name__ == "__main__":
    main()
