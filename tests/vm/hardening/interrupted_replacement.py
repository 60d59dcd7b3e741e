"""Profile replacements that a power cut stopped, on a real FAT stick: one folder for the state that each step of a
save leaves. Listing a folder finishes its replacement, with the new file once its record is whole and with the
old one before that; a record that names nothing, or a name that FAT refuses, counts as cut short before that.
A folder whose replacement cannot be finished keeps its files, and a save there is refused: so it is when a
folder has taken the name, whether the new file is still there or not, and when a record that names nothing lies
beside the old file."""

from advanced_page import DIALOG
from file_browser import HELP, dismiss, open_tool
from scenario import Scenario

# The names of the file list, which is longer here than FILE_NAMES reaches.
FILE_NAMES = (600, 232, 984, 567)

NEW = b"the new profile" * 50
OLD = b"the old profile" * 60
RECORD = "saved.CMO\0".encode("utf-16-le")

# What the stick holds after the first changes of a save of saved.CMO: the new file is created and written, the
# record is created and written, the old file steps aside as ~zentor.old, the new one takes its name, and the
# old one goes; then the record goes.
CUTS = {
    "created": ({"saved.CMO": OLD, "~zentor.new": b""}, OLD),
    "written": ({"saved.CMO": OLD, "~zentor.new": NEW}, OLD),
    "recorded": ({"saved.CMO": OLD, "~zentor.new": NEW, "~zentor.job": b""}, OLD),
    "named": ({"saved.CMO": OLD, "~zentor.new": NEW, "~zentor.job": RECORD}, NEW),
    "aside": ({"~zentor.old": OLD, "~zentor.new": NEW, "~zentor.job": RECORD}, NEW),
    "renamed": ({"~zentor.old": OLD, "saved.CMO": NEW, "~zentor.job": RECORD}, NEW),
    "removed": ({"saved.CMO": NEW, "~zentor.job": RECORD}, NEW),
    # A record that names what FAT refuses names nothing: this save was cut short before any rename.
    "unusable": ({"saved.CMO": OLD, "~zentor.new": NEW, "~zentor.job": "saved*.CMO\0".encode("utf-16-le")}, OLD),
}
# A folder has taken the name meanwhile: the new file cannot have it, nor does the old one go.
STUCK = {
    "stuck": {"saved.CMO/notes.txt": b"notes", "~zentor.old": OLD, "~zentor.new": NEW, "~zentor.job": RECORD},
    "blocked": {"saved.CMO/notes.txt": b"notes", "~zentor.old": OLD, "~zentor.job": RECORD},
    # A record that lost its end beside the old file, which stepped aside: that may be the only copy.
    "damaged": {"~zentor.old": OLD, "~zentor.new": NEW, "~zentor.job": RECORD[:-2]},
}


def choose_file(pc, name):
    pc.click_text(name, FILE_NAMES)
    pc.move(0, 0)  # the pointer would cover the next name


def files_in(pc, folder):
    return sorted(name.removeprefix(folder + "/") for name in pc.stick.files() if name.startswith(folder + "/"))


with Scenario() as pc:
    pc.stick.write("~zentor.new", NEW)
    pc.stick.write("~zentor.old", OLD)
    pc.stick.write("~zentor.job", "profile.CMO\0".encode("utf-16-le"))
    for folder, (files, _) in CUTS.items():
        for name, content in files.items():
            pc.stick.write(f"{folder}/{name}", content)
    for folder, files in STUCK.items():
        for name, content in files.items():
            pc.stick.write(f"{folder}/{name}", content)

    open_tool(pc, "User Profile")
    pc.wait_text("Save the current BIOS setting", HELP)
    pc.wait_text("profile.CMO", FILE_NAMES)
    pc.screenshot("found_again")

    for folder in [*CUTS, *STUCK]:
        choose_file(pc, folder)
        pc.wait_text_gone("profile.CMO", FILE_NAMES)
        if folder in CUTS:
            pc.wait_text("saved.CMO", FILE_NAMES)
        else:
            pc.press("f2")
            pc.wait_text("Save as a new file", DIALOG)
            pc.press("b", "enter")
            pc.wait_text("An earlier save in this folder could not be finished", DIALOG)
            pc.screenshot(f"refused_{folder}")
            dismiss(pc, "An earlier save in this folder could not be finished")
        pc.press("enter")  # the first row: the folder above
        pc.wait_text("profile.CMO", FILE_NAMES)
    pc.power_off()

    assert "profile.CMO" in pc.stick.files(), pc.stick.files()
    assert not [name for name in pc.stick.files() if name.startswith("~")], pc.stick.files()
    assert pc.stick.read("profile.CMO") == NEW
    for folder, (_, kept) in CUTS.items():
        assert files_in(pc, folder) == ["saved.CMO"], (folder, files_in(pc, folder))
        assert pc.stick.read(f"{folder}/saved.CMO") == kept, folder
    for folder, files in STUCK.items():
        assert files_in(pc, folder) == sorted(files), (folder, files_in(pc, folder))
        for name, content in files.items():
            assert pc.stick.read(f"{folder}/{name}") == content, (folder, name)
