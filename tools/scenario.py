"""Drives the virtual PC from a test script, as a person in front of it would.

    from scenario import Scenario, GLOBAL

    with Scenario() as pc:
        pc.set_variable("Timeout", GLOBAL, b"\\xff\\xff")   # before power_on: written ahead of every driver
        pc.power_on()
        pc.enter_setup()
        pc.click_text("Advanced")
        pc.wait_text("CPU Configuration")
        pc.screenshot("advanced")

Every wait is for a condition and fails after a time limit. The screenshots and logs of a scenario, and the last
screen of one that failed, are kept in build/scenarios/<label>.<name>/.
"""

import json
import queue
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import uuid
from pathlib import Path

from PIL import Image, ImageChops

import screen_text
import virtual_pc
from virtual_pc import FIRMWARE, ROOT, Drive

GLOBAL = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"
BOARD = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"
NV_BS, NV_BS_RT = 3, 7

TIME_LIMIT = 120
POLL_INTERVAL = 0.1
TABLET_RANGE = 0x8000

KEY_NAMES = {
    "enter": "ret", "del": "delete", "space": "spc", "pageup": "pgup", "pagedown": "pgdn", " ": "spc", ".": "dot",
    ",": "comma", "-": "minus", "+": "kp_add", "/": "slash", "\\": "backslash", "=": "equal", "_": "shift+minus",
    ":": "shift+semicolon", "@": "shift+2",
}


class Monitor:
    """QEMU's machine protocol."""

    def __init__(self, connection):
        self.stream = connection.makefile("rw")
        self.stream.readline()
        self.execute("qmp_capabilities")

    def execute(self, command, **arguments):
        print(json.dumps({"execute": command, "arguments": arguments}), file=self.stream, flush=True)
        for line in self.stream:
            answer = json.loads(line)
            if "error" in answer:
                raise RuntimeError(f"{command}: {answer['error']['desc']}")
            if "return" in answer:
                return answer["return"]
        raise RuntimeError("the virtual PC has stopped")


class ServicePort:
    """The other end of board/firmware/service_port.h. It lets the board go on at every start."""

    def __init__(self, connection, first_requests):
        self.connection, self.answers, self.starts = connection, queue.Queue(), 0
        self.requests_at_start = first_requests
        threading.Thread(target=self._listen, daemon=True).start()

    def ask(self, request):
        self._send(request)
        return self.answers.get(timeout=TIME_LIMIT)

    def _send(self, line):
        self.connection.sendall(f"{line}\n".encode())

    def _listen(self):
        lines = self.connection.makefile("r")
        for line in lines:
            if not line.endswith("ready\n"):
                self.answers.put(line.split())
                continue
            while self.requests_at_start:
                self._send(self.requests_at_start.pop(0))
                if not (answer := lines.readline()).startswith("ok"):
                    print(f"a variable could not be prepared: {answer}", file=sys.stderr)
            self.starts += 1
            self._send("go")


def variable_fields(name, vendor):
    return f"{uuid.UUID(vendor).bytes_le.hex()} {(name + chr(0)).encode('utf-16-le').hex()}"


class Scenario:
    def __init__(self, image="board.efi", network=virtual_pc.CLOSED_NETWORK, qemu_arguments=()):
        script = Path(sys.argv[0]).resolve()
        self.results = ROOT / "build" / "scenarios" / f"{script.parent.name}.{script.stem}"
        self._folder = tempfile.TemporaryDirectory(prefix="zentor-")
        self.state = Path(self._folder.name)
        self.disk, self.stick = virtual_pc.boot_disk(self.state), virtual_pc.usb_stick(self.state)
        self.drives = [self.disk, self.stick]
        self._image, self._network, self._qemu_arguments = FIRMWARE / image, network, list(qemu_arguments)
        self._process, self._requests_at_start, self._read_marks, self._last_reading = None, [], {}, (None, [])
        self._starts_seen = 0

    def __enter__(self):
        self.results.mkdir(parents=True, exist_ok=True)
        return self

    def __exit__(self, failure, *_):
        try:
            if failure and self._process and self._process.poll() is None:
                print(f"last screen: {self.screenshot('failure')}\nlog ends with:\n{self.log()[-1500:]}", file=sys.stderr)
        finally:
            self.power_off()
            for log in self.state.glob("*.log"):
                shutil.copy(log, self.results)
            self._folder.cleanup()

    # Power and hardware

    def add_drive(self, files=None, mebibytes=64, **options):
        """Before power_on. Options: bus="usb" or "sata", model, read_only."""
        drive = Drive(self.state / f"drive{len(self.drives)}.img", **options)
        self.drives.append(drive.format(mebibytes=mebibytes, files=files))
        return drive

    def unplug(self, drive):
        self.monitor.execute("device_del", id=f"drive{self.drives.index(drive)}")

    def power_on(self):
        """Returns when the board has started."""
        (monitor, far_monitor), (service, far_service) = socket.socketpair(), socket.socketpair()
        command = virtual_pc.qemu_command(self.state, self.drives, self._image, self._network) + [
            "-display", "none", "-chardev", f"socket,id=monitor,fd={far_monitor.fileno()}", "-mon", "monitor,mode=control",
            "-chardev", f"file,id=console,append=on,path={self.state / 'console.log'}", "-serial", "chardev:console",
            "-chardev", f"socket,id=service,fd={far_service.fileno()}", "-device", "isa-serial,chardev=service,index=2",
        ]
        with far_monitor, far_service:
            self._process = subprocess.Popen(command + self._qemu_arguments, stdin=subprocess.DEVNULL,
                                             pass_fds=[far_monitor.fileno(), far_service.fileno()])
        self.monitor, self._service = Monitor(monitor), ServicePort(service, self._requests_at_start)
        self._starts_seen = 0
        self.wait_restart()

    def power_off(self):
        if self._process:
            self._process.kill()
            self._process.wait()
            self._process = None

    def restart(self):
        self.power_off()
        self.power_on()

    def wait_restart(self):
        """For a reset that the firmware makes itself. Later waits for the logs see only the new start."""
        self.wait(lambda: self._service.starts > self._starts_seen, "the board to start")
        self._starts_seen += 1
        self._read_marks["log"] = self.log().rfind("board: power on")

    def enter_setup(self, key="del"):
        """Presses the key at the POST screen. Wait for the page, or the password prompt, that you expect."""
        self.wait_log("board: handshake")
        self.press(key)

    # Waiting

    def wait(self, condition, what, limit=TIME_LIMIT):
        deadline = time.monotonic() + limit
        while not (result := condition()):
            if time.monotonic() > deadline or self._process.poll() is not None:
                raise AssertionError(f"waited in vain for {what}")
            time.sleep(POLL_INTERVAL)
        return result

    def log(self):
        """What the board has logged, setup's status codes and debug messages included."""
        return (self.state / "board.log").read_text(errors="replace")

    def console(self):
        """What was written to the text console, without the terminal's escape sequences."""
        return re.sub(r"\x1b\[[0-9;=?]*[A-Za-z]", "", (self.state / "console.log").read_text(errors="replace"))

    def wait_log(self, text, limit=TIME_LIMIT):
        """Like wait_console, it looks only behind its previous match."""
        self._wait_stream("log", self.log, text, limit)

    def wait_console(self, text, limit=TIME_LIMIT):
        self._wait_stream("console", self.console, text, limit)

    def _wait_stream(self, name, read, text, limit):
        start = self._read_marks.get(name, 0)
        self.wait(lambda: text in read()[start:], f"{text!r} in the {name}", limit)
        self._read_marks[name] = read().index(text, start) + len(text)

    def wait_text(self, phrase, area=None, limit=TIME_LIMIT):
        """Returns where the phrase is. An area (left, top, right, bottom) makes reading faster and surer."""
        return self.wait(lambda: self.find_text(phrase, area), f"{phrase!r} on the screen", limit)

    def wait_text_gone(self, phrase, area=None):
        self.wait(lambda: not self.find_text(phrase, area), f"{phrase!r} to leave the screen")

    def wait_change(self, before, area=None):
        """`before` is an earlier result of screen() for the same area."""
        self.wait(lambda: self.screen(area) != before, "the screen to change")

    def wait_still(self, area=None, glances=4):
        """Until an animation has ended. Leave the clock and the sensors out of the area."""
        seen = []

        def still():
            seen.append(self.screen(area))
            return len(seen) >= glances and all(screen == seen[-1] for screen in seen[-glances:])

        self.wait(still, "the screen to stand still")

    # The screen

    def screen(self, area=None):
        file = self.state / "screen.ppm"
        self.monitor.execute("screendump", filename=str(file))
        with Image.open(file) as image:
            return image.crop(area) if area else image.copy()

    def screenshot(self, name):
        path = self.results / f"{name}.png"
        self.screen().save(path)
        return path

    def find_text(self, phrase, area=None):
        screen = self.screen()
        seen = area, screen.crop(area).tobytes()
        if seen != self._last_reading[0]:
            self._last_reading = seen, screen_text.read_words(screen, area)
        return screen_text.find_phrase(self._last_reading[1], phrase)

    def differing_area(self, picture, tolerance=0):
        """The box around all pixels in which the screen differs from a PIL image; None when they are equal."""
        difference = ImageChops.difference(self.screen(), picture.convert("RGB"))
        return difference.point(lambda level: level > tolerance).getbbox()

    # Keyboard and pointer

    def press(self, *keys):
        """Keys like "a", "A", "enter", "esc", "f10", "down" and "ctrl+f2".

        Setup drops a key that is queued behind another, so each waits until the one before it was read.
        """
        for key in keys:
            key = f"shift+{key.lower()}" if len(key) == 1 and key.isupper() else KEY_NAMES.get(key, key)
            names = [KEY_NAMES.get(name, name) for name in key.split("+")]
            read_before = self.log().count("board: key read")
            for down, order in ((True, names), (False, reversed(names))):
                self._send_input(*({"type": "key", "data": {"down": down, "key": {"type": "qcode", "data": name}}} for name in order))
            self._pace(lambda: self.log().count("board: key read") > read_before)

    def type(self, text):
        self.press(*text)

    def _pace(self, taken, patience=3):
        """A key may rightly go unread, or be read by a loader, which does not tell."""
        deadline = time.monotonic() + patience
        while not taken() and time.monotonic() < deadline:
            time.sleep(POLL_INTERVAL / 5)

    def move(self, x, y):
        width, height = self.screen().size
        axes = (("x", x, width), ("y", y, height))
        self._send_input(*({"type": "abs", "data": {"axis": axis, "value": (2 * value + 1) * TABLET_RANGE // (2 * size)}} for axis, value, size in axes))
        time.sleep(POLL_INTERVAL)

    def button(self, down, name="left"):
        """Also "right", "middle", "wheel-up" and "wheel-down"."""
        self._send_input({"type": "btn", "data": {"down": down, "button": name}})
        time.sleep(POLL_INTERVAL)

    def click(self, x, y, name="left"):
        self.move(x, y)
        self.button(True, name)
        self.button(False, name)

    def click_text(self, phrase, area=None):
        self.click(*self.wait_text(phrase, area))

    def drag(self, start, end, steps=8):
        self.move(*start)
        self.button(True)
        for step in range(1, steps + 1):
            self.move(*(a + (b - a) * step // steps for a, b in zip(start, end)))
        self.button(False)

    def _send_input(self, *events):
        self.monitor.execute("input-send-event", events=list(events))

    # Variables and memory

    def set_variable(self, name, vendor, data, attributes=NV_BS_RT):
        """While the machine is off, the variable is written at its next start. Empty data deletes it."""
        request = f"set {variable_fields(name, vendor)} {struct.pack('<I', attributes).hex()} {bytes(data).hex()}"
        if not self._process:
            self._requests_at_start.append(request)
        elif (answer := self._service.ask(request)) != ["ok"]:
            raise AssertionError(f"cannot write {name}: {' '.join(answer)}")

    def make_unreadable(self, name, vendor):
        """While the machine is off: at its next start, every read of the variable fails with a device error."""
        assert not self._process, "the machine must be off"
        self._requests_at_start.append(f"unreadable {variable_fields(name, vendor)}")

    def make_unwritable(self, name, vendor):
        """While the machine is off: at its next start, every write and deletion of the variable fails with a
        device error."""
        assert not self._process, "the machine must be off"
        self._requests_at_start.append(f"unwritable {variable_fields(name, vendor)}")

    def variable(self, name, vendor=GLOBAL):
        """Its bytes, or None. Variables can be read until a loader ends the boot services."""
        return self.variable_with_attributes(name, vendor)[0]

    def variable_with_attributes(self, name, vendor=GLOBAL):
        verdict, *fields = self._service.ask(f"get {variable_fields(name, vendor)}")
        if verdict != "ok":
            return None, 0
        return bytes.fromhex(fields[1]), int.from_bytes(bytes.fromhex(fields[0]), "little")

    def configuration_table(self, guid):
        """Its address, or 0."""
        return int.from_bytes(bytes.fromhex(self._service.ask(f"table {uuid.UUID(guid).bytes_le.hex()}")[1]), "little")

    def memory(self, address, size):
        file = self.state / "memory.bin"
        self.monitor.execute("pmemsave", val=address, size=size, filename=str(file))
        return file.read_bytes()
