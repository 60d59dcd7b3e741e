"""The virtual PC: its lasting state (variables, USB stick, boot disk) and the QEMU command that runs it.

Run as a program, it starts the machine for a person; ./run builds first and then calls it.
"""

import argparse
import os
import shutil
import socket
import struct
import subprocess
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FIRMWARE = ROOT / "build" / "firmware"
STOCK_CODE = Path("/usr/share/OVMF/OVMF_CODE_4M.fd")
STOCK_VARIABLES = Path("/usr/share/OVMF/OVMF_VARS_4M.fd")

MEBIBYTE, SECTOR = 1 << 20, 512
BOOT_DISK_SIZE = 2_000_000_000  # a sparse file
DEFAULT_LOADER = "EFI/BOOT/BOOTX64.EFI"
# QEMU's own network, closed to the outside. Its DHCP server still answers.
CLOSED_NETWORK = "user,restrict=on"


class Drive:
    """A disk image with one FAT partition, which starts at 1 MiB. Paths on it use '/'."""

    def __init__(self, image, bus="usb", model="Zentor Stick", read_only=False):
        self.image, self.bus, self.model, self.read_only = Path(image), bus, model, read_only

    def format(self, label="STICK", mebibytes=64, files=None):
        fat16, first_sector = 0x0E, MEBIBYTE // SECTOR
        sectors = mebibytes * MEBIBYTE // SECTOR - first_sector
        with self.image.open("wb") as image:
            image.write(struct.pack("<440x4s2x4xB3xII48xH", os.urandom(4), fat16, first_sector, sectors, 0xAA55))
            image.truncate(mebibytes * MEBIBYTE)
        self._mtools("mformat", "-T", str(sectors), "-v", label, "::")
        for path, content in (files or {}).items():
            self.write(path, content)
        return self

    def write(self, path, content):
        """`content` is bytes, or the Path of a file."""
        for folder in reversed(Path(path).parents[:-1]):
            self._mtools("mmd", "-D", "s", f"::{folder}", check=False)
        with tempfile.NamedTemporaryFile() as file:
            Path(file.name).write_bytes(content.read_bytes() if isinstance(content, Path) else content)
            self._mtools("mcopy", "-o", file.name, f"::{path}")

    def read(self, path):
        """The file's bytes, or None."""
        result = self._mtools("mtype", f"::{path}", check=False)
        return result.stdout if result.returncode == 0 else None

    def files(self):
        listing = self._mtools("mdir", "-b", "-/", "::", check=False).stdout.decode()
        return [line.removeprefix("::/") for line in listing.splitlines() if not line.endswith("/")]

    def _mtools(self, command, *arguments, check=True):
        return subprocess.run([command, "-i", f"{self.image}@@1M", *arguments], check=check, capture_output=True,
                              stdin=subprocess.DEVNULL)


def boot_disk(state):
    disk = Drive(state / "disk.img", bus="sata", model="Zentor Virtual SSD")
    if not disk.image.exists():
        disk.format("BOOT", files={DEFAULT_LOADER: FIRMWARE / "grub.efi"})
        os.truncate(disk.image, BOOT_DISK_SIZE)
    return disk


def usb_stick(state):
    """A new stick gets the files that the build has put out for it."""
    stick = Drive(state / "stick.img")
    return stick if stick.image.exists() else stick.format(files={path.name: path for path in FIRMWARE.glob("stick/*")})


def option_path(path):
    return str(path).replace(",", ",,")


def drive_arguments(drives):
    """A drive's device id is "drive" and its position in the list."""
    arguments, sata_ports = ["-device", "ich9-ahci,id=sata,addr=0x11"], iter(range(6))
    for number, drive in enumerate(drives):
        access = "on" if drive.read_only else "off"
        device = "usb-storage,removable=on" if drive.bus == "usb" else f"ide-hd,bus=sata.{next(sata_ports)},model={drive.model}"
        arguments += ["-drive", f"if=none,id=image{number},format=raw,readonly={access},file={option_path(drive.image)}"]
        arguments += ["-device", f"{device},drive=image{number},id=drive{number}"]
    return arguments


def qemu_command(state, drives, image=FIRMWARE / "board.efi", network=CLOSED_NETWORK):
    variables = state / "variables.fd"
    if not variables.exists():
        shutil.copyfile(STOCK_VARIABLES, variables)
    command = ["qemu-system-x86_64", "-name", "Zentor Setup", "-M", "q35", "-cpu", "max", "-m", "512", "-nodefaults"]
    command += ["-drive", f"if=pflash,format=raw,readonly=on,file={STOCK_CODE}"]
    command += ["-drive", f"if=pflash,format=raw,file={option_path(variables)}", "-kernel", str(image)]
    command += ["-device", "VGA,xres=1024,yres=768", "-device", "qemu-xhci,p2=8,p3=8", "-device", "usb-tablet"]
    command += ["-chardev", f"file,id=log,append=on,path={option_path(state / 'board.log')}"]
    command += ["-device", "isa-debugcon,chardev=log"]
    if network:
        command += ["-netdev", f"{network},id=network", "-device", "virtio-net-pci,netdev=network,romfile="]
    return command + drive_arguments(drives)


def free_vnc_display():
    for display in range(100):
        with socket.socket() as probe:
            if probe.connect_ex(("127.0.0.1", 5900 + display)) != 0:
                return display
    raise SystemExit("error: no VNC port is free")


def display_arguments(headless):
    if headless:
        return ["-display", "none"]
    if os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"):
        return ["-display", "gtk"]
    display = free_vnc_display()
    print(f"There is no display here. Connect a VNC viewer to 127.0.0.1:{5900 + display}.")
    return ["-vnc", f"127.0.0.1:{display}"]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--state", type=Path, default=ROOT / "state")
    parser.add_argument("--headless", action="store_true")
    parser.add_argument("qemu_arguments", nargs="*")
    options = parser.parse_args()

    options.state.mkdir(parents=True, exist_ok=True)
    (options.state / "board.log").write_bytes(b"")
    # A network of the user's own takes the place of the closed one.
    network = None if {"-nic", "-netdev"} & set(options.qemu_arguments) else CLOSED_NETWORK
    command = qemu_command(options.state, [boot_disk(options.state), usb_stick(options.state)], network=network)
    command += display_arguments(options.headless) + options.qemu_arguments
    print(f"Press Del at the logo for setup, and Ctrl+C here to switch off. The state is in {options.state}.", flush=True)
    os.execvp(command[0], command)


if __name__ == "__main__":
    main()
