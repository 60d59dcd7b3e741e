"""A driver from our own volume draws with Skia, follows key and pointer, and survives interrupts."""

import re

from PIL import Image

from scenario import ROOT, Scenario

# The simulator's test compares with the same picture.
EXPECTED = Image.open(ROOT / "tests/references/probe.png")
# Gradients use the processor's approximate square root, which an emulated one rounds differently.
TOLERANCE = 1

with Scenario(image="probe_board.efi") as pc:
    pc.power_on()
    pc.wait_log("probe: unpacked what xz packed")
    pc.wait_log("probe: drawn")
    assert pc.differing_area(EXPECTED, TOLERANCE), "the picture must depend on the input"

    pc.press("k")
    pc.move(700, 500)
    pc.wait(lambda: not pc.differing_area(EXPECTED, TOLERANCE), "the expected picture")
    pc.screenshot("probe")

    pc.press("f1")
    pc.wait_log("ticks", limit=600)
    frames, different, ticks = map(int, re.search(r"(\d+) frames, (\d+) different, (\d+) ticks", pc.log()).groups())
    assert frames >= 2000 and different == 1 and ticks > 0, (frames, different, ticks)
