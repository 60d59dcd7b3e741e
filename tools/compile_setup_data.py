#!/usr/bin/env python3
"""Compiles the readable setup-data source, and the forms packages it names, into the engine's blob."""

import argparse
import sys
import tomllib
import uuid
from pathlib import Path

sys.dont_write_bytecode = True

from setup_data import records
from setup_data.forms import FormSet
from setup_data.records import SourceError

FIXED_VARIABLE_COUNT = 55

# Variable attributes and storage flags.
STORES = {
    "runtime": (7, records.EFI_VARIABLE),
    "firmware": (3, records.EFI_VARIABLE),
    "volatile": (2, records.EFI_VARIABLE),
    "routed": (0, 0),
    "cache": (0, records.CACHE_ONLY),
}

SPECIAL_KINDS = {
    "boot-option": 1,
    "exit-command": 2,
    "callback": 3,
    "language": 5,
    "legacy-group": 7,
    "hdd-security": 8,
    "form-set-entry": 14,
    "driver-health-list": 16,
    "driver-health-action": 17,
    "driver-option": 18,
}

ACCESS_CLASSES = {"grayed_for_user": 2, "hidden_from_user": 3}


def add_variables(data, source):
    for index, entry in source["variables"].items():
        guid = uuid.UUID(source["guids"].get(entry["guid"], entry["guid"]))
        attributes, flags = STORES[entry["store"]]
        if entry.get("read_only"):
            flags |= records.NEVER_WRITTEN
        data.variables[int(index)] = records.Variable(
            guid, entry["name"], attributes, entry.get("varstore_id", 0), flags, entry.get("size", 0)
        )
        if "special" in entry or "launch" in entry:
            kind = SPECIAL_KINDS[entry["special"]] if "special" in entry else 0
            data.specials.append(records.SpecialVariable(guid, kind, entry.get("launch", [])))


def restrict(pages, listed, access_class):
    """A restriction that names nothing is an error: a renumbered question must not silently open up."""
    questions = [(page, control) for page in pages for control in page.controls if control.question_id]
    selections = [(f"question {wanted}", [c for _, c in questions if c.question_id == wanted])
                  for wanted in listed.get("questions", [])]  # fmt: skip
    selections += [(f"form {wanted:#x}", [c for page, c in questions if page.form_id == wanted])
                   for wanted in listed.get("forms", [])]  # fmt: skip
    for name, controls in selections:
        if not controls:
            raise SourceError(f"cannot restrict {name}: the form set has no such thing")
        for control in controls:
            control.flags |= access_class << records.CONTROL_ACCESS_SHIFT


def compile_source(source, packages):
    data = records.SetupData(
        groups=[records.PageGroup(uuid.UUID(source["root_form_set"]))],
        pages=[records.Page()],
        variables=[records.Variable() for _ in range(FIXED_VARIABLE_COUNT)],
        specials=[],
    )
    add_variables(data, source)
    described = {uuid.UUID(entry["guid"]): entry for entry in source.get("form_sets", [])}
    for package in packages:
        form_set = FormSet(package)
        if form_set.guid not in described:
            raise SourceError(f"the source does not describe form set {form_set.guid}")
        pages = form_set.compile_into(data)
        for key, access_class in ACCESS_CLASSES.items():
            restrict(pages, described[form_set.guid].get(key, {}), access_class)
    return data


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("source", type=Path)
    parser.add_argument("output", type=Path, help="the blob, without the section's sub-type GUID")
    parser.add_argument("--forms", type=Path, action="append", default=[], help="a forms package")
    arguments = parser.parse_args()
    try:
        source = tomllib.loads(arguments.source.read_text())
        blob = compile_source(source, [path.read_bytes() for path in arguments.forms]).pack()
    except KeyError as error:
        sys.exit(f"{arguments.source}: missing or unknown: {error}")
    except (SourceError, ValueError) as error:
        sys.exit(f"{arguments.source}: {error}")
    arguments.output.write_bytes(blob)


if __name__ == "__main__":
    main()
