"""Converts a static position-independent ELF file, linked with efi/runtime/image.ld, into a PE32+ UEFI image."""

import argparse
import itertools
import struct
from collections import namedtuple
from pathlib import Path

PAGE, FILE_ALIGNMENT = 0x1000, 0x200
SUBSYSTEMS = {"application": 10, "driver": 11}

ELF_ALLOCATED, ELF_NO_BITS = 0x2, 8
ELF_RELATIVE_RELOCATION = 8
CONVERTER_ONLY = {".rela.dyn", ".dynamic", ".dynsym", ".dynstr"}

CODE, READ_ONLY, WRITABLE, DISCARDABLE = 0x60000020, 0x40000040, 0xC0000040, 0x42000040
CHARACTERISTICS = {".text": CODE, ".rodata": READ_ONLY, ".data": WRITABLE}
PE_ADDRESS_64_RELOCATION = 10
RESOURCE_DIRECTORY, RELOCATION_DIRECTORY = 2, 5

ElfSection = namedtuple("ElfSection", "kind flags address size content")
Section = namedtuple("Section", "name address size content characteristics")


def align(value, alignment):
    return value + -value % alignment


def read_elf(data):
    """Returns the entry point and the allocated sections by name."""
    entry, _, table = struct.unpack_from("<QQQ", data, 24)
    entry_size, count, names_index = struct.unpack_from("<HHH", data, 58)
    headers = [struct.unpack_from("<IIQQQQ", data, table + i * entry_size) for i in range(count)]
    names = data[headers[names_index][4] :]
    sections = {}
    for name_offset, kind, flags, address, offset, size in headers:
        if flags & ELF_ALLOCATED:
            name = names[name_offset : names.index(b"\0", name_offset)].decode()
            content = bytearray() if kind == ELF_NO_BITS else bytearray(data[offset : offset + size])
            sections[name] = ElfSection(kind, flags, address, size, content)
    unknown = sections.keys() - CHARACTERISTICS.keys() - CONVERTER_ONLY - {".bss"}
    if unknown:
        raise SystemExit(f"error: a UEFI image cannot hold the sections {sorted(unknown)}")
    return entry, sections


def apply_relocations(elf):
    """Makes every address right for an image base of 0, and returns where the addresses are."""
    data, places = elf[".data"], []
    for place, kind, addend in struct.iter_unpack("<QQq", elf[".rela.dyn"].content):
        if kind != ELF_RELATIVE_RELOCATION or not 0 <= place - data.address < data.size:
            raise SystemExit(f"error: cannot convert relocation {kind:#x} at {place:#x}")
        struct.pack_into("<q", data.content, place - data.address, addend)
        places.append(place)
    return sorted(places)


def relocation_table(places):
    table = b""
    for page, group in itertools.groupby(places, key=lambda place: place - place % PAGE):
        entries = [PE_ADDRESS_64_RELOCATION << 12 | place % PAGE for place in group]
        entries += [0] * (len(entries) % 2)
        table += struct.pack(f"<II{len(entries)}H", page, 8 + 2 * len(entries), *entries)
    return table


def hii_resource(address, package_list):
    """A resource tree of type "HII", name 1, language 0, which the firmware installs on the image's handle."""
    indirect, level_size, name_offset, content_offset = 1 << 31, 24, 88, 96

    def level(key, target):
        named = bool(key & indirect)
        return struct.pack("<12xHHII", named, not named, key, target)

    tree = level(indirect | name_offset, indirect | level_size) + level(1, indirect | 2 * level_size)
    tree += level(0, 3 * level_size) + struct.pack("<II8x", address + content_offset, len(package_list))
    return tree + struct.pack("<H", 3) + "HII".encode("utf-16-le") + package_list


def headers(entry, sections, directories, subsystem):
    x86_64, executable_large_address, pe32_plus, no_execute_compatible = 0x8664, 0x22, 0x20B, 0x100
    image_size = align(sections[-1].address + sections[-1].size, PAGE)
    optional = struct.pack("<H2xI8xII", pe32_plus, align(sections[0].size, FILE_ALIGNMENT), entry, sections[0].address)
    optional += struct.pack("<QII16xII4xHH36xI", 0, PAGE, FILE_ALIGNMENT, image_size, PAGE, subsystem,
                            no_execute_compatible, 16)
    optional += b"".join(struct.pack("<II", *directories.get(index, (0, 0))) for index in range(16))
    result = struct.pack("<2s58xI", b"MZ", 64)
    result += struct.pack("<4sHH12xHH", b"PE", x86_64, len(sections), len(optional), executable_large_address) + optional
    offset = PAGE
    for section in sections:
        stored = align(len(section.content), FILE_ALIGNMENT)
        result += struct.pack("<8sIIII12xI", section.name.encode(), section.size, section.address, stored, offset,
                              section.characteristics)
        offset += stored
    return result.ljust(PAGE, b"\0")


def convert(elf_file, subsystem, package_list):
    entry, elf = read_elf(elf_file)
    places = apply_relocations(elf)
    sections = [Section(name, elf[name].address, elf[name].size, elf[name].content, characteristics)
                for name, characteristics in CHARACTERISTICS.items() if name in elf]
    data_end = elf[".bss"].address + elf[".bss"].size
    sections[-1] = sections[-1]._replace(size=data_end - sections[-1].address)

    directories = {}

    def append(name, directory, characteristics, make_content):
        address = align(sections[-1].address + sections[-1].size, PAGE)
        content = make_content(address)
        sections.append(Section(name, address, len(content), content, characteristics))
        directories[directory] = address, len(content)

    if package_list:
        append(".rsrc", RESOURCE_DIRECTORY, READ_ONLY, lambda address: hii_resource(address, package_list))
    append(".reloc", RELOCATION_DIRECTORY, DISCARDABLE, lambda _: relocation_table(places))
    contents = (section.content.ljust(align(len(section.content), FILE_ALIGNMENT), b"\0") for section in sections)
    return headers(entry, sections, directories, subsystem) + b"".join(contents)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("input", type=Path)
    parser.add_argument("output", type=Path)
    parser.add_argument("--kind", choices=SUBSYSTEMS, required=True)
    parser.add_argument("--hii", type=Path, help="an HII package list to embed as a resource")
    options = parser.parse_args()
    package_list = options.hii.read_bytes() if options.hii else None
    options.output.write_bytes(convert(options.input.read_bytes(), SUBSYSTEMS[options.kind], package_list))


if __name__ == "__main__":
    main()
