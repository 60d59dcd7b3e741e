"""A profile replacement that a power cut stopped between its two renames, on a real FAT stick: the next
visit of the page gives the new file its name."""

from file_browser import FILE_NAMES, HELP, open_tool
from scenario import Scenario

NEW = b"the new profile" * 50
OLD = b"the old profile" * 60

with Scenario() as pc:
    pc.stick.write("~zentor.new", NEW)
    pc.stick.write("~zentor.old", OLD)
    pc.stick.write("~zentor.job", "profile.CMO\0".encode("utf-16-le"))
    open_tool(pc, "User Profile")
    pc.wait_text("Save the current BIOS setting", HELP)
    pc.wait_text("profile.CMO", FILE_NAMES)
    pc.screenshot("found_again")
    pc.power_off()

    assert "profile.CMO" in pc.stick.files(), pc.stick.files()
    assert not [name for name in pc.stick.files() if name.startswith("~")], pc.stick.files()
    assert pc.stick.read("profile.CMO") == NEW
