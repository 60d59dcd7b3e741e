"""Compiles readable string files into an HII package list and a header with the strings' ids.

The folder has one subfolder for each language, holding any number of *.strings files:

    en-US/boot.strings    557 kNoOptionToBoot "No option to boot to."
    fr-FR/boot.strings    kNoOptionToBoot "Aucune option de démarrage."

English gives each string its id and name; '#' starts a comment. Texts know the escapes \\n \\r \\t \\e \\" \\\\
and \\uXXXX, and go on over following lines that hold nothing but a quoted text.

Every language must have every string, with the format arguments of the English one, in characters of the font.
"""

import argparse
import re
import struct
import sys
import uuid
from pathlib import Path

from fontTools.ttLib import TTFont

LANGUAGES = {
    "en-US": "English",
    "fr-FR": "Français",
    "zh-cht": "繁體中文",
    "chs": "简体中文",
    "ja-JP": "日本語",
    "de-DE": "Deutsch",
    "es-ES": "Español",
    "ru-RU": "Русский",
    "ko-KR": "한국어",
}
ENGLISH = "en-US"
LANGUAGE_NAME_ID = 1

QUOTED = r'"((?:[^"\\]|\\.)*)"'
LINE = re.compile(rf"(?:(?P<id>0x[0-9A-Fa-f]+|\d+)\s+)?(?:(?P<name>k\w+)\s+)?{QUOTED}\s*(?:#.*)?")
FORMAT_ARGUMENT = re.compile(r"%[-\d.l]*[%A-Za-z]")
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "e": "\x1b", '"': '"', "\\": "\\"}

STRINGS_PACKAGE, END_PACKAGE = 0x04, 0xDF
END_BLOCK, TEXT_BLOCK, SKIP_BLOCK = 0x00, 0x14, 0x21


class SourceError(Exception):
    pass


def unescape(text, place):
    def replace(match):
        code = match[1]
        if len(code) > 1:
            return chr(int(code[1:], 16))
        if code not in ESCAPES:
            raise SourceError(f"{place}: unknown escape \\{code}")
        return ESCAPES[code]

    return re.sub(r"\\(u[0-9A-Fa-f]{4}|.)", replace, text)


def source_lines(path):
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if line.strip() and not line.lstrip().startswith("#"):
            yield f"{path}:{number}", line.strip()


def read_language(folder):
    """Returns the texts and the ids that a language's files give, both by name."""
    texts, ids = {}, {}
    for path in sorted(folder.glob("*.strings")):
        name = None
        for place, line in source_lines(path):
            match = LINE.fullmatch(line)
            if not match or not (match["name"] or name):
                raise SourceError(f'{place}: expected [id] kName "text"')
            if match["name"] in texts:
                raise SourceError(f"{place}: {match['name']} is defined twice")
            name = match["name"] or name
            texts[name] = texts.get(name, "") + unescape(match[3], place)
            if match["id"]:
                ids[name] = int(match["id"], 0)
    return texts, ids


def check_ids(english, ids):
    owners = {0: "no string", LANGUAGE_NAME_ID: "the language's name"}
    for name in english:
        if name not in ids:
            raise SourceError(f"{name} has no id")
        if ids[name] in owners:
            raise SourceError(f"id {ids[name]} is given to both {name} and {owners[ids[name]]}")
        owners[ids[name]] = name


def font_characters(font):
    return set(map(chr, TTFont(font, fontNumber=0, lazy=True).getBestCmap())) | set(ESCAPES.values())


def check_translation(language, texts, english, characters):
    faults = [f"{name} is missing" for name in english.keys() - texts.keys()]
    faults += [f"{name} does not exist in English" for name in texts.keys() - english.keys()]
    for name in texts.keys() & english.keys():
        if FORMAT_ARGUMENT.findall(texts[name]) != FORMAT_ARGUMENT.findall(english[name]):
            faults.append(f"{name} has other format arguments than in English")
        if lacking := set(texts[name]) - characters:
            faults.append(f"{name} has characters that the font lacks: {' '.join(sorted(lacking))}")
    if faults:
        raise SourceError("\n".join(f"{language}: {fault}" for fault in sorted(faults)))


def package(kind, body):
    return struct.pack("<I", kind << 24 | 4 + len(body)) + body


def package_list(guid, packages):
    packages += package(END_PACKAGE, b"")
    return guid.bytes_le + struct.pack("<I", 20 + len(packages)) + packages


def string_package(language, texts_by_id):
    blocks, next_id = bytearray(), 1
    for string_id, text in sorted(texts_by_id.items()):
        if string_id != next_id:
            blocks += struct.pack("<BH", SKIP_BLOCK, string_id - next_id)
        blocks += bytes([TEXT_BLOCK]) + (text + "\0").encode("utf-16-le")
        next_id = string_id + 1
    code = language.encode("ascii") + b"\0"
    header_size = 46 + len(code)
    header = struct.pack("<II32xH", header_size, header_size, LANGUAGE_NAME_ID) + code
    return package(STRINGS_PACKAGE, header + blocks + bytes([END_BLOCK]))


def language_names(ids):
    """Each language's own name, under one id in every language, after the strings: a list of the
    languages shows each name in its own language whichever language the list is read in."""
    first = max(ids.values(), default=LANGUAGE_NAME_ID) + 1
    return {first + index: LANGUAGES[language] for index, language in enumerate(LANGUAGES)}


def header_text(enum, ids):
    namespace, name = enum.split("::")
    rows = "".join(f"  {key} = {value},\n" for key, value in sorted(ids.items(), key=lambda row: row[1]))
    names = sorted(language_names(ids))
    return (
        "// Generated by tools/compile_strings.py.\n#pragma once\n\n#include <cstdint>\n\n"
        f"namespace {namespace} {{\n\nenum class {name} : uint16_t {{\n"
        f"  kNone = 0,\n  kLanguageName = {LANGUAGE_NAME_ID},\n{rows}"
        f"  kFirstLanguageName = {names[0]},\n  kLastLanguageName = {names[-1]},\n}};\n\n"
        f"}}  // namespace {namespace}\n"
    )


def write_if_changed(path, text):
    """An untouched header spares the build its dependants."""
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.write_text(text, encoding="utf-8")


def compile_strings(options):
    english, ids = read_language(options.folder / ENGLISH)
    check_ids(english, ids)
    characters, packages = font_characters(options.font), b""
    for language in [ENGLISH] if options.english_only else LANGUAGES:
        texts = read_language(options.folder / language)[0]
        check_translation(language, texts, english, characters)
        by_id = {ids[name]: texts[name] for name in english}
        packages += string_package(language, {LANGUAGE_NAME_ID: LANGUAGES[language]} | by_id | language_names(ids))
    options.package.write_bytes(package_list(options.guid, packages))
    write_if_changed(options.header, header_text(options.enum, ids))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", type=Path)
    parser.add_argument("--guid", type=uuid.UUID, required=True, help="the package list's GUID")
    parser.add_argument("--package", type=Path, required=True)
    parser.add_argument("--header", type=Path, required=True)
    parser.add_argument("--enum", required=True, help="namespace::Name")
    parser.add_argument("--font", type=Path, required=True)
    parser.add_argument("--english-only", action="store_true")
    try:
        compile_strings(parser.parse_args())
    except SourceError as error:
        sys.exit(f"error: {error}")


if __name__ == "__main__":
    main()
