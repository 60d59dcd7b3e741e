"""Turns drawings named <id>_<snake_name>.svg into the ImageId enumeration and the image package.

The package is "ZIMG", a 32-bit count, that many entries (id, group, index in the group and a reserved
word, 16 bits each; offset and size, 32 bits each), and then the PNG files. All numbers are little-endian.
The PNG files are written anew for a quick start: with a palette where 256 colours are enough, or where an
opaque drawing's pixels move by a level at most in 256 colours, and otherwise without row filters.
"""

import argparse
import io
import re
import struct
import subprocess
import zlib
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path
from typing import NamedTuple

from PIL import Image, ImageChops

HEADER, ENTRY = struct.Struct("<4sI"), struct.Struct("<HHHxxII")
PALETTE_SIZE = 256
MAX_LEVEL_CHANGE = 1  # of 255, in any channel, for a drawing kept in a palette that it does not quite fit
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# These ids are fetched by their index in a group, and the 30 ids after them name the same images.
GROUP, GROUP_IDS, GROUP_ALIASES = 28, range(2385, 2415), range(2415, 2445)


class Drawing(NamedTuple):
    id: int
    enumerator: str
    path: Path


def read_drawing(path):
    match = re.fullmatch(r"(\d+)_([a-z][a-z0-9_]*)", path.stem)
    if not match or not 0 < int(match[1]) <= 0xFFFF:
        raise SystemExit(f"{path}: error: a drawing is named <id>_<snake_name>.svg")
    if int(match[1]) in GROUP_ALIASES:
        raise SystemExit(f"{path}: error: this id only stands for {int(match[1]) - len(GROUP_IDS)}")
    return Drawing(int(match[1]), "k" + "".join(word.capitalize() for word in match[2].split("_")), path)


def read_drawings(listing):
    drawings = sorted(read_drawing(Path(line)) for line in listing.read_text().splitlines() if line)
    owners = {}
    for drawing in drawings:
        for key in (drawing.id, drawing.enumerator):
            if owners.setdefault(key, drawing) is not drawing:
                raise SystemExit(f"{drawing.path}: error: {key} is taken by {owners[key].path}")
    return drawings


def write_header(drawings, output):
    lines = ["// Generated from the names of the drawings in data/images.", "#pragma once", "",
             '#include "include/image_id.h"', "", "namespace zentor {", "", "enum class ImageId : uint16_t {",
             *(f"  {drawing.enumerator} = {drawing.id}," for drawing in drawings),
             "};", "", "}  // namespace zentor", ""]
    output.write_text("\n".join(lines))


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def unfiltered(picture):
    """Rows without a filter: for these drawings, the smaller file, and the one quickest to decode."""
    opaque = picture.getextrema()[3][0] == 0xFF
    picture = picture.convert("RGB") if opaque else picture
    width, height = picture.size
    stride = width * len(picture.mode)
    pixels = picture.tobytes()
    rows = b"".join(b"\0" + pixels[row * stride:(row + 1) * stride] for row in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2 if opaque else 6, 0, 0, 0)
    return PNG_SIGNATURE + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(rows, 9)) + \
        png_chunk(b"IEND", b"")


def with_palette(picture, colours):
    palette = [colour for _, colour in colours]
    index = {colour: number for number, colour in enumerate(palette)}
    indexed = Image.new("P", picture.size)
    indexed.putdata([index[pixel] for pixel in picture.getdata()])
    indexed.putpalette([channel for colour in palette for channel in colour[:3]])
    options = {} if all(colour[3] == 0xFF for colour in palette) else {
        "transparency": bytes(colour[3] for colour in palette)}
    output = io.BytesIO()
    indexed.save(output, "PNG", optimize=True, **options)
    return output.getvalue()


def near_palette(picture):
    """An opaque drawing in 256 colours, when none of its pixels moves by more than a level."""
    if picture.getextrema()[3][0] != 0xFF:
        return None
    opaque = picture.convert("RGB")
    reduced = opaque.quantize(PALETTE_SIZE, method=Image.Quantize.MAXCOVERAGE, dither=Image.Dither.NONE)
    reduced = reduced.convert("RGB")
    if max(high for _, high in ImageChops.difference(opaque, reduced).getextrema()) > MAX_LEVEL_CHANGE:
        return None
    return reduced.convert("RGBA")


def compact(png):
    """Fewer bytes to inflate: a palette where 256 colours are enough, or nearly so, else rows without filters."""
    picture = Image.open(io.BytesIO(png)).convert("RGBA")
    if colours := picture.getcolors(PALETTE_SIZE):
        return with_palette(picture, colours)
    if reduced := near_palette(picture):
        return with_palette(reduced, reduced.getcolors(PALETTE_SIZE))
    return unfiltered(picture)


def render(drawing, renderer, folder):
    picture = folder / f"{drawing.path.stem}.png"
    newest_source = max(drawing.path.stat().st_mtime_ns, Path(__file__).stat().st_mtime_ns)
    if not picture.exists() or picture.stat().st_mtime_ns <= newest_source:
        result = subprocess.run([renderer, drawing.path], stdout=subprocess.PIPE)
        if result.returncode:
            raise SystemExit(f"{drawing.path}: error: it cannot be rendered")
        picture.write_bytes(compact(result.stdout))
    return picture.read_bytes()


def write_package(drawings, output, renderer, folder):
    folder.mkdir(exist_ok=True)
    with ThreadPoolExecutor(4) as pool:
        pictures = list(pool.map(lambda drawing: render(drawing, renderer, folder), drawings))
    offset, table = HEADER.size + ENTRY.size * len(drawings), b""
    for drawing, picture in zip(drawings, pictures):
        group, index = (GROUP, GROUP_IDS.index(drawing.id)) if drawing.id in GROUP_IDS else (0, 0)
        table += ENTRY.pack(drawing.id, group, index, offset, len(picture))
        offset += len(picture)
    output.write_bytes(HEADER.pack(b"ZIMG", len(drawings)) + table + b"".join(pictures))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("product", choices=["header", "package"])
    parser.add_argument("listing", type=Path, help="a file with one drawing's path on each line")
    parser.add_argument("output", type=Path)
    parser.add_argument("--renderer", default="rsvg-convert")
    parser.add_argument("--pictures", type=Path, help="the folder in which the PNG files are kept")
    arguments = parser.parse_args()
    drawings = read_drawings(arguments.listing)
    if arguments.product == "header":
        write_header(drawings, arguments.output)
    else:
        write_package(drawings, arguments.output, arguments.renderer, arguments.pictures)


if __name__ == "__main__":
    main()
