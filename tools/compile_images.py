"""Turns drawings named <id>_<snake_name>.svg into the ImageId enumeration and the image package.

The package is "ZIMG", a 32-bit count, that many entries (id, group, index in the group and a reserved
word, 16 bits each; offset and size, 32 bits each), and then the PNG files. All numbers are little-endian.
"""

import argparse
import re
import struct
import subprocess
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path
from typing import NamedTuple

HEADER, ENTRY = struct.Struct("<4sI"), struct.Struct("<HHHxxII")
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


def render(drawing, renderer, folder):
    picture = folder / f"{drawing.path.stem}.png"
    if not picture.exists() or picture.stat().st_mtime_ns <= drawing.path.stat().st_mtime_ns:
        result = subprocess.run([renderer, drawing.path], stdout=subprocess.PIPE)
        if result.returncode:
            raise SystemExit(f"{drawing.path}: error: it cannot be rendered")
        picture.write_bytes(result.stdout)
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
