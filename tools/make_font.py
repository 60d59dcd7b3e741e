"""Takes one face out of a TrueType collection, whole or cut down to the western scripts.

An output named *.inc gets the font as C++ string literals.
"""

import argparse
import io
import logging
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

WESTERN = [
    range(0x0020, 0x0250),  # Latin
    range(0x0370, 0x0500),  # Greek and Cyrillic
    range(0x2000, 0x2300),  # punctuation, currencies, letter-like signs, arrows and operators
    range(0x25A0, 0x2700),  # shapes and symbols
]
# Text is laid out a character at a time and only across.
UNUSED_TABLES = ["FFTM", "GDEF", "GPOS", "GSUB", "kern", "vhea", "vmtx"]
BYTES_PER_LINE = 32


def make_font(collection, face, western):
    font = TTFont(collection, fontNumber=face, recalcBBoxes=False, recalcTimestamp=False)
    for table in UNUSED_TABLES:
        if table in font:
            del font[table]
    # The face's curly apostrophe is as wide as a Chinese character, which tears a western word apart.
    for table in font["cmap"].tables:
        if table.isUnicode() and ord("’") in table.cmap:
            table.cmap[ord("’")] = table.cmap[ord("'")]
    if western:
        subsetter = subset.Subsetter(subset.Options(notdef_outline=True, name_IDs=["*"]))
        subsetter.populate(unicodes=[code for block in WESTERN for code in block])
        subsetter.subset(font)
    file = io.BytesIO()
    font.save(file)
    return file.getvalue()


def as_literals(data):
    lines = (data[start:start + BYTES_PER_LINE] for start in range(0, len(data), BYTES_PER_LINE))
    return "".join('"' + "".join(f"\\x{byte:02x}" for byte in line) + '"\n' for line in lines).encode()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("collection", type=Path)
    parser.add_argument("output", type=Path)
    parser.add_argument("--face", type=int, default=0)
    parser.add_argument("--western", action="store_true")
    arguments = parser.parse_args()
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    font = make_font(arguments.collection, arguments.face, arguments.western)
    arguments.output.write_bytes(as_literals(font) if arguments.output.suffix == ".inc" else font)


if __name__ == "__main__":
    main()
