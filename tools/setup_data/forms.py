"""Turns a forms package into the pages, controls and variables that the engine's own parser would make."""

import struct
import uuid
from enum import IntEnum

from . import records
from .records import Control, Page, SourceError


class Op(IntEnum):
    FORM = 0x01
    SUBTITLE = 0x02
    TEXT = 0x03
    ONE_OF = 0x05
    CHECKBOX = 0x06
    NUMERIC = 0x07
    PASSWORD = 0x08
    OPTION = 0x09
    SUPPRESS_IF = 0x0A
    LOCKED = 0x0B
    ACTION = 0x0C
    RESET_BUTTON = 0x0D
    FORM_SET = 0x0E
    REF = 0x0F
    NO_SUBMIT_IF = 0x10
    INCONSISTENT_IF = 0x11
    RULE = 0x18
    GRAY_OUT_IF = 0x19
    DATE = 0x1A
    TIME = 0x1B
    STRING = 0x1C
    REFRESH = 0x1D
    DISABLE_IF = 0x1E
    ORDERED_LIST = 0x23
    VARSTORE = 0x24
    VARSTORE_NAME_VALUE = 0x25
    VARSTORE_EFI = 0x26
    VARSTORE_DEVICE = 0x27
    END = 0x29
    DEFAULT = 0x5B
    FORM_MAP = 0x5D
    GUID = 0x5F
    MODAL_TAG = 0x61
    REFRESH_ID = 0x62


CONTROL_TYPES = {
    Op.REF: 1, Op.TEXT: 3, Op.DATE: 4, Op.TIME: 5, Op.ONE_OF: 6, Op.SUBTITLE: 8, Op.INCONSISTENT_IF: 9,
    Op.CHECKBOX: 10, Op.NUMERIC: 11, Op.PASSWORD: 13, Op.ORDERED_LIST: 15, Op.STRING: 19,
    Op.NO_SUBMIT_IF: 22, Op.ACTION: 27, Op.RESET_BUTTON: 28, Op.RULE: 29, Op.LOCKED: 0, Op.MODAL_TAG: 0,
}  # fmt: skip
QUESTIONS = {
    Op.ONE_OF, Op.CHECKBOX, Op.NUMERIC, Op.PASSWORD, Op.DATE, Op.TIME, Op.STRING, Op.ORDERED_LIST, Op.ACTION, Op.REF,
}  # fmt: skip
CONDITIONS = {Op.SUPPRESS_IF, Op.GRAY_OUT_IF, Op.DISABLE_IF}
CHECKS = {Op.INCONSISTENT_IF, Op.NO_SUBMIT_IF}
# These need the form set's strings or its driver, which only the running engine has.
UNSUPPORTED = {Op.VARSTORE_NAME_VALUE, Op.VARSTORE_DEVICE, Op.FORM_MAP}

QUESTION_FLAGS = {0x01: records.CONTROL_READ_ONLY, 0x04: records.CONTROL_CALLBACK, 0x10: records.CONTROL_RESET_REQUIRED}
VALUE_WIDTHS = {0: 1, 1: 2, 2: 4, 3: 8, 4: 1, 5: 3, 6: 4}  # By IFR type.
TYPE_STRING, TYPE_OTHER, TYPE_BUFFER = 7, 8, 11
CONSTANT_OPCODES = range(0x42, 0x46)
STANDARD_STORE, MANUFACTURING_STORE = 0x00, 0x20
OPTION_STANDARD, OPTION_MANUFACTURING = 0x10, 0x20
STORAGE_MASK, CLOCK_STORAGE = 0x30, 0x10
CLASS_EXTENSION, SUBCLASS_EXTENSION = 3, 4
REFRESH_TICKS_PER_SECOND = 5
PACKAGE_HEADER_SIZE = 4
FORM_REF_LENGTH, QUESTION_REF_LENGTH = 15, 17


class Opcode:
    def __init__(self, package, offset):
        self.offset = offset
        self.code = package[offset]
        self.opens_scope = bool(package[offset + 1] & 0x80)
        self.data = package[offset : offset + (package[offset + 1] & 0x7F)]
        self.children = []

    def u16(self, position):
        return struct.unpack_from("<H", self.data, position)[0]

    def guid(self, position):
        return uuid.UUID(bytes_le=self.data[position : position + 16])

    def descendants(self):
        for child in self.children:
            yield child
            yield from child.descendants()

    def scope_opcode_count(self):
        """Every opcode after this one up to its END, the ENDs included."""
        return self.opens_scope + sum(1 + child.scope_opcode_count() for child in self.children)


def read_opcode_tree(package):
    top = []
    scopes = [top]
    offset = PACKAGE_HEADER_SIZE
    while offset + 2 <= len(package) and scopes:
        opcode = Opcode(package, offset)
        if len(opcode.data) < 2 or opcode.code in UNSUPPORTED:
            raise SourceError(f"cannot compile opcode {opcode.code:#x} at offset {offset}")
        offset += len(opcode.data)
        if opcode.code == Op.END:
            scopes.pop()
            continue
        scopes[-1].append(opcode)
        if opcode.opens_scope:
            scopes.append(opcode.children)
    if len(scopes) != 1 or not top or top[0].code != Op.FORM_SET:
        raise SourceError("the package does not hold one whole form set")
    return top[0]


def default_value(default):
    """The constant of a DEFAULT opcode; None when it is an expression."""
    value_type = default.data[4]
    if value_type == TYPE_STRING:
        raise SourceError(f"cannot compile the string default at offset {default.offset}")
    if value_type == TYPE_BUFFER:
        return default.data[5:]
    if value_type == TYPE_OTHER:
        expression = default.children[0].children if default.children else []
        return expression[0].data[2:] if len(expression) == 1 and expression[0].code in CONSTANT_OPCODES else None
    return default.data[5 : 5 + VALUE_WIDTHS[value_type]]


def own_width(question):
    if question.code in (Op.ONE_OF, Op.NUMERIC):
        return 1 << (question.data[13] & 3)
    return 1 if question.code == Op.CHECKBOX else 0


def read_defaults(question, control):
    def take(value, standard, manufacturing):
        control.width = own_width(question) or len(value)
        if standard:
            control.standard = value
        if manufacturing:
            control.manufacturing = value

    if question.code == Op.CHECKBOX and question.data[13] & 3:
        take(b"\1", question.data[13] & 1, question.data[13] & 2)
    for opcode in question.descendants():
        if opcode.code == Op.OPTION and opcode.data[4] & (OPTION_STANDARD | OPTION_MANUFACTURING):
            value = opcode.data[6 : 6 + VALUE_WIDTHS[opcode.data[5]]]
            take(value, opcode.data[4] & OPTION_STANDARD, opcode.data[4] & OPTION_MANUFACTURING)
        elif opcode.code == Op.DEFAULT:
            store, value = opcode.u16(2), default_value(opcode)
            if value is None:
                control.flags |= records.CONTROL_EXPRESSION_DEFAULT
                continue
            take(value, store == STANDARD_STORE, store == MANUFACTURING_STORE)
            control.store_defaults.append((store, value))


def read_flags(question, control):
    for ifr_flag, flag in QUESTION_FLAGS.items():
        if question.data[12] & ifr_flag:
            control.flags |= flag
    if question.code in (Op.DATE, Op.TIME) and question.data[13] & STORAGE_MASK == CLOCK_STORAGE:
        control.refresh = REFRESH_TICKS_PER_SECOND
    for opcode in question.descendants():
        if opcode.code == Op.LOCKED:
            control.flags |= records.CONTROL_READ_ONLY
        elif opcode.code == Op.REFRESH_ID:
            control.flags |= records.CONTROL_REFRESH_ID
        elif opcode.code == Op.REFRESH:
            control.refresh = min(opcode.data[2] * REFRESH_TICKS_PER_SECOND, 255)


class FormSet:
    def __init__(self, package):
        self.package_length = len(package)
        self.root = read_opcode_tree(package)
        self.guid = self.root.guid(2)
        self.variables = {}  # Variable index by varstore id.
        self.page_numbers = {}  # By form id.

    def compile_into(self, data):
        """Adds the form set to `data`, and returns its pages."""
        forms = list(self.find_forms(self.root, condition=0))
        self.page_numbers = {form.u16(2): len(data.pages) + i for i, (form, _) in enumerate(forms)}
        for opcode in self.root.descendants():
            if opcode.code in (Op.VARSTORE, Op.VARSTORE_EFI):
                self.add_varstore(opcode, data.variables)

        pages = []
        for form, condition in forms:
            page = Page(self.page_numbers[form.u16(2)], len(data.groups), form.u16(2), title=form.u16(4))
            PageBuilder(self, page).walk(form.children, condition)
            pages.append(page)
        link_parents(pages)
        data.pages += pages
        form_class, subclass = self.extension(CLASS_EXTENSION), self.extension(SUBCLASS_EXTENSION)
        data.groups.append(records.PageGroup(self.guid, form_class, subclass, self.package_length))
        return pages

    def find_forms(self, scope, condition):
        for opcode in scope.children:
            if opcode.code == Op.FORM:
                yield opcode, condition
            elif opcode.code in CONDITIONS:
                yield from self.find_forms(opcode, condition or opcode.offset)

    def extension(self, wanted):
        extensions = (op for op in self.root.descendants() if op.code == Op.GUID and len(op.data) >= 21)
        return next((op.u16(19) for op in extensions if op.data[18] == wanted), 0)

    def add_varstore(self, opcode, variables):
        if opcode.code == Op.VARSTORE:
            store = records.Variable(opcode.guid(2), varstore_id=opcode.u16(18), flags=0, size=opcode.u16(20))
            name = opcode.data[22:]
        else:
            attributes, size = struct.unpack_from("<IH", opcode.data, 20)
            store = records.Variable(opcode.guid(4), "", attributes, opcode.u16(2), records.EFI_VARIABLE, size)
            name = opcode.data[26:]
        store.name = name.split(b"\0")[0].decode("ascii")

        # A fixed variable keeps the attributes and flags that the source gives it.
        known = [i for i, v in enumerate(variables) if (v.guid, v.name) == (store.guid, store.name)]
        if known:
            variables[known[0]].varstore_id = store.varstore_id
            variables[known[0]].size = store.size
        else:
            variables.append(store)
        self.variables[store.varstore_id] = known[0] if known else len(variables) - 1


class PageBuilder:
    def __init__(self, form_set, page):
        self.form_set = form_set
        self.page = page
        self.locked = False
        self.scope_opcode_count = 0

    def walk(self, opcodes, condition):
        """`condition` is the offset of the outermost condition around `opcodes`, or 0."""
        for opcode in opcodes:
            if opcode.code in CONDITIONS:
                self.walk(opcode.children, condition or opcode.offset)
            elif opcode.code in CHECKS:
                self.add(Control(CONTROL_TYPES[opcode.code], condition=opcode.offset))
            elif opcode.code in CONTROL_TYPES:
                self.add_statement(opcode, condition)

    def add(self, control):
        control.page = self.page.number
        control.ordinal = len(self.page.controls)
        control.scope_opcode_count = self.scope_opcode_count
        if self.locked:
            control.flags |= records.CONTROL_READ_ONLY
        self.page.controls.append(control)

    def add_statement(self, opcode, condition):
        control = Control(CONTROL_TYPES[opcode.code], question=opcode.offset, condition=condition)
        if opcode.code == Op.LOCKED:
            self.locked = True
        elif opcode.code == Op.MODAL_TAG:
            self.page.flags |= records.PAGE_MODAL
        elif opcode.code == Op.RULE:
            control.question_id = opcode.data[2]
            control.condition = opcode.offset + len(opcode.data)
        else:
            control.prompt = opcode.u16(2)
            control.help = 0 if opcode.code == Op.SUBTITLE else opcode.u16(4)
        if opcode.code in QUESTIONS or opcode.code == Op.RESET_BUTTON:
            control.question_id = opcode.u16(6)
        if opcode.code in QUESTIONS:
            self.read_question(opcode, control)
        self.add(control)

        if opcode.code == Op.SUBTITLE and opcode.children:
            self.walk(opcode.children, condition)
            return
        self.scope_opcode_count += opcode.scope_opcode_count()
        self.walk([inner for inner in opcode.descendants() if inner.code in CHECKS], condition=0)

    def read_question(self, question, control):
        read_flags(question, control)
        if question.code == Op.REF:
            if len(question.data) >= FORM_REF_LENGTH:
                control.target_page = self.form_set.page_numbers.get(question.u16(13), 0)
            if len(question.data) >= QUESTION_REF_LENGTH:
                control.target_question = question.u16(15)
            return
        read_defaults(question, control)
        control.variable = self.form_set.variables.get(question.u16(8), 0)


def link_parents(pages):
    """A page's parent is the last other page that leads to it; failing that, the form set's first page."""
    first = pages[0]
    by_number = {page.number: page for page in pages}
    for page in pages[1:]:
        page.parent = first.number
    for page in pages:
        for control in page.controls:
            target = by_number.get(control.target_page)
            if target and target is not first and target is not page:
                target.parent = page.number
    for page in pages[1:]:
        seen, ancestor = set(), page
        while ancestor is not first and ancestor.number not in seen:
            seen.add(ancestor.number)
            ancestor = by_number[ancestor.parent]
        if ancestor is not first:
            page.parent = first.number
