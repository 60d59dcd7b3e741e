"""A scenario whose expectation is wrong fails, and leaves its last screen and its log behind."""

from scenario import Scenario

scenario = Scenario(image="probe_board.efi")
evidence = [scenario.results / "failure.png", scenario.results / "board.log"]
for file in evidence:
    file.unlink(missing_ok=True)

try:
    with scenario as pc:
        pc.power_on()
        pc.wait_text("Firmware")
        pc.wait_text("This is not on the screen", limit=1)
except AssertionError as error:
    assert "This is not on the screen" in str(error), error
    assert all(file.exists() for file in evidence)
else:
    raise AssertionError("a text that is not there was found")
