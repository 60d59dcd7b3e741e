"""Makes a BIOS image file that the virtual board's flash driver accepts (see board/flash_driver.h).

The image is one firmware volume of three files: its identity with a SHA-256 digest, the flash driver, and
filler that stands for the rest of a BIOS. A capsule header may go in front.
"""

import argparse
import hashlib
import lzma
import random
import struct
import uuid
from pathlib import Path

from pack_volume import BLOCK_SIZE, DRIVER_FILE, ERASED, FILE_STATE_DELETED, PE32_SECTION, section, volume, volume_file

CAPSULE = uuid.UUID("4A3CA68B-7723-48FB-803D-578CC1FEC44D")
FLASH_DRIVER_FILE = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"
IDENTITY_FILE = "2C9D64F1-85B7-4E3A-9D10-6F48A3C7B5E2"
FILLER_FILE = "E06B3A97-1D42-4F85-B6C9-73A5D81E24F0"
RAW_FILE = 0x01
COMPRESSION_SECTION = 0x01
IDENTITY = struct.Struct("<16s16s16s16s")
DIGEST_OFFSET, DIGEST_SIZE = 72 + 24 + IDENTITY.size, 32


def standard_compression(data):
    """A valid stream that saves nothing: its only codes are the 256 literals, of eight bits each."""
    block_size, length_8 = 0xFFFF, 10
    bits = ""
    for start in range(0, len(data), block_size):
        block = data[start : start + block_size]
        bits += f"{len(block):016b}"
        bits += f"{0:05b}{length_8:05b}"  # code lengths are all written as this one symbol,
        bits += f"{256:09b}"  # there are 256 of them,
        bits += f"{0:04b}{0:04b}"  # and there are no match positions
        bits += "".join(f"{byte:08b}" for byte in block)
    bits += "0" * (-len(bits) % 8)
    stream = int(bits, 2).to_bytes(len(bits) // 8, "big")
    return struct.pack("<II", len(stream), len(data)) + stream


def lzma_compression(data):
    stream = lzma.compress(data, lzma.FORMAT_ALONE)
    return stream[:5] + struct.pack("<Q", len(data)) + stream[13:]


PACKINGS = {"stored": (0, bytes), "compressed": (1, standard_compression), "lzma": (2, lzma_compression)}


def driver_section(driver, packing):
    plain = section(PE32_SECTION, driver)
    if packing == "plain":
        return plain
    kind, pack = PACKINGS[packing]
    return section(COMPRESSION_SECTION, struct.pack("<IB", len(plain), kind) + pack(plain))


def capsule_header(image_size):
    header = struct.pack("<16sIIIH", CAPSULE.bytes_le, BLOCK_SIZE, 0, BLOCK_SIZE + image_size, BLOCK_SIZE)
    return header.ljust(BLOCK_SIZE, b"\0")


def make_image(driver, packing="plain", capsule=True, model="Q610M-ORIOLE", version="1302", date="09/17/2019",
               filler=384 * 1024, deleted_driver=None, erased=ERASED):
    """A deleted copy of the driver's file, with other code, may go before the live one, as after an update
    in place; `erased` is what the volume's free space and its file states are written against."""
    identity = IDENTITY.pack(*(text.encode() for text in (model, version[:2], version[2:], date)))
    files = [volume_file(IDENTITY_FILE, RAW_FILE, [identity + bytes(DIGEST_SIZE)], erased=erased)]
    if deleted_driver is not None:
        files.append(volume_file(FLASH_DRIVER_FILE, DRIVER_FILE, [driver_section(deleted_driver, packing)],
                                 FILE_STATE_DELETED, erased))
    files.append(volume_file(FLASH_DRIVER_FILE, DRIVER_FILE, [driver_section(driver, packing)], erased=erased))
    files.append(volume_file(FILLER_FILE, RAW_FILE, [random.Random(version).randbytes(filler)], erased=erased))
    image = volume(files, erased)
    before = (capsule_header(len(image)) if capsule else b"") + image[:DIGEST_OFFSET]
    after = image[DIGEST_OFFSET + DIGEST_SIZE :]
    return before + hashlib.sha256(before + after).digest() + after


def main():
    parser = argparse.ArgumentParser(description=__doc__, argument_default=argparse.SUPPRESS)
    parser.add_argument("output", type=Path)
    parser.add_argument("--driver", type=Path, required=True, help="the flash driver's image")
    parser.add_argument("--packing", choices=["plain", *PACKINGS], help="how the driver is stored")
    parser.add_argument("--capsule", action=argparse.BooleanOptionalAction)
    parser.add_argument("--model")
    parser.add_argument("--version", help="four digits")
    parser.add_argument("--date")
    parser.add_argument("--filler", type=int, help="in bytes")
    options = vars(parser.parse_args())
    output, driver = options.pop("output"), options.pop("driver")
    output.write_bytes(make_image(driver.read_bytes(), **options))


if __name__ == "__main__":
    main()
