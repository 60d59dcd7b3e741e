"""The records of the compiled setup data, and their byte layout (engine/setup_data.cpp reads it)."""

import struct
import uuid
from dataclasses import dataclass, field

NO_GUID = uuid.UUID(int=0)
NO_PAGE = 0xFFFF
MAX_NAME_LENGTH = 39

NEVER_WRITTEN = 0x0002
CACHE_ONLY = 0x0004
EFI_VARIABLE = 0x1000

PAGE_MODAL = 0x10

CONTROL_SHOWN = 0x01
CONTROL_ACCESS_SHIFT = 1
CONTROL_RESET_REQUIRED = 0x08
CONTROL_READ_ONLY = 0x10
CONTROL_CALLBACK = 0x20
CONTROL_EXPRESSION_DEFAULT = 0x40
CONTROL_REFRESH_ID = 0x10000

SPECIAL_HAS_KIND = 0x1
SPECIAL_LAUNCHES_PATH = 0x4

HEADER_SIZE = 68


class SourceError(Exception):
    """Something in the source or in a forms package that cannot be compiled."""


def pack_text(text):
    if len(text) > MAX_NAME_LENGTH:
        raise SourceError(f"{text!r} is longer than {MAX_NAME_LENGTH} characters")
    return text.encode("utf-16-le").ljust(2 * (MAX_NAME_LENGTH + 1), b"\0")


def aligned(data):
    return data + bytes(-len(data) % 8)


@dataclass
class Variable:
    guid: uuid.UUID = NO_GUID
    name: str = ""
    attributes: int = 0
    varstore_id: int = 0
    flags: int = CACHE_ONLY
    size: int = 0

    def pack(self):
        fields = struct.pack("<III12xH6x", self.attributes, self.varstore_id, self.flags, self.size)
        return self.guid.bytes_le + pack_text(self.name) + fields


@dataclass
class SpecialVariable:
    guid: uuid.UUID
    kind: int
    paths: list

    def pack(self):
        flags = (SPECIAL_HAS_KIND if self.kind else 0) | (SPECIAL_LAUNCHES_PATH if self.paths else 0)
        return self.guid.bytes_le + pack_text("|".join(self.paths)) + struct.pack("<II", flags, self.kind)


@dataclass
class Control:
    type: int = 0
    variable: int = 0
    question_id: int = 0
    prompt: int = 0
    help: int = 0
    page: int = 0
    target_page: int = NO_PAGE
    target_question: int = 0
    ordinal: int = 0
    scope_opcode_count: int = 0
    flags: int = CONTROL_SHOWN
    refresh: int = 0
    question: int = 0  # Offsets into the forms package; 0 for none.
    condition: int = 0
    width: int = 0
    manufacturing: bytes = b""
    standard: bytes = b""
    store_defaults: list = field(default_factory=list)  # (store id, value)

    def pack(self):
        def fit(value):
            return value[: self.width].ljust(self.width, b"\0")

        condition = self.condition - self.question if self.condition else 0
        header = struct.pack(
            "<8xIH2xBxHHHH2xIHHH2xQqHHH2x",
            self.variable, self.question_id, len(self.store_defaults), self.target_question, self.type,
            self.page, self.target_page, self.flags | self.refresh << 8, self.help, self.ordinal,
            self.scope_opcode_count, self.question, condition, self.width, self.width, self.prompt,
        )  # fmt: skip
        stores = b"".join(struct.pack("<H", store) + fit(value) for store, value in self.store_defaults)
        return aligned(header + fit(self.manufacturing) + fit(self.standard) + stores)


@dataclass
class Page:
    number: int = 0
    group: int = 0
    form_id: int = 0
    title: int = 0
    parent: int = 0
    flags: int = 0
    controls: list = field(default_factory=list)

    def pack(self, control_offsets):
        header = struct.pack(
            "<8xHH2xHHHI4xI", self.group, self.form_id, self.title, self.number, self.parent, self.flags,
            len(control_offsets),
        )  # fmt: skip
        return header + struct.pack(f"<{len(control_offsets)}I", *control_offsets)


@dataclass
class PageGroup:
    guid: uuid.UUID
    form_class: int = 0
    subclass: int = 0
    package_length: int = 0

    def pack(self):
        return self.guid.bytes_le + struct.pack("<HH", self.form_class, self.subclass)


def pack_list(records, base=0):
    """A count, the records' offsets (from the list's start, plus `base`), then the records."""
    offsets = []
    position = base + 4 + 4 * len(records)
    for record in records:
        offsets.append(position)
        position += len(record)
    return aligned(struct.pack(f"<I{len(records)}I", len(records), *offsets) + b"".join(records))


@dataclass
class SetupData:
    groups: list  # The first is the root form set.
    pages: list  # The first is the root page.
    variables: list
    specials: list

    def pack(self):
        controls = Control().pack()  # The first template is the spacer of the top-level menu.
        pages = []
        for page in self.pages:
            offsets = []
            for control in page.controls:
                offsets.append(len(controls))
                controls += control.pack()
            pages.append(page.pack(offsets))

        blob = aligned(bytes(HEADER_SIZE))
        offsets = []

        def append(part):
            nonlocal blob
            offsets.append(len(blob))
            blob += part

        append(bytes(16))  # The start-up record, which the engine fills in.
        append(pack_list(pages, base=len(blob)))
        append(controls)
        append(pack_list([variable.pack() for variable in self.variables]))
        append(b"".join(struct.pack("<I4x", group.package_length) for group in self.groups[1:]))
        append(pack_list([special.pack() for special in self.specials]))
        append(pack_list([group.pack() for group in self.groups]))
        header = bytes(20) + self.groups[0].guid.bytes_le + struct.pack("<4x7I", *offsets)
        return header + blob[HEADER_SIZE:]
