"""Refuses a linked image that holds code which cannot run in firmware.

That is a system call anywhere, or data below the stack pointer outside the code that runs under
efi::LibraryGuard: the prebuilt archives, and the C library functions that efi/runtime wraps.
"""

import argparse
import bisect
import re
import subprocess
import sys
from pathlib import Path

GUARDED_ARCHIVES = re.compile(r"lib(freetype|png16|z|lzma|md|brotli\w+)\.a\(")
INPUT_SECTION = re.compile(r"^ +([0-9a-f]+) +[0-9a-f]+ +[0-9a-f]+ +\d+ +(\S+):\(\.text", re.MULTILINE)
SUSPECT = re.compile(r"^ *([0-9a-f]+):\t(?:(syscall|sysenter)|(?!lea).*[ ,]-0x[0-9a-f]+\(%rsp\))", re.MULTILINE)
C_LIBRARY_MEMBER = re.compile(r"libc\.a\((\w+)\.l?o\)")


def find_faults(elf, link_map):
    starts, origins = zip(*((int(address, 16), origin) for address, origin in INPUT_SECTION.findall(link_map)))
    wrapped = set(re.findall(r"\b__wrap_(\w+)", link_map))
    code = subprocess.run(["objdump", "-d", "--no-show-raw-insn", elf], check=True, capture_output=True, text=True).stdout
    for address, system_call in SUSPECT.findall(code):
        origin = origins[bisect.bisect(starts, int(address, 16)) - 1]
        member = C_LIBRARY_MEMBER.search(origin)
        if system_call:
            yield f"{origin} makes a system call"
        elif not GUARDED_ARCHIVES.search(origin) and not (member and member[1] in wrapped):
            yield f"{origin} keeps data below the stack pointer"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("elf", type=Path)
    parser.add_argument("map", type=Path, help="the linker's map of it")
    options = parser.parse_args()
    faults = sorted(set(find_faults(options.elf, options.map.read_text())))
    if faults:
        sys.exit("\n".join(f"{options.elf}: error: {fault}" for fault in faults))


if __name__ == "__main__":
    main()
