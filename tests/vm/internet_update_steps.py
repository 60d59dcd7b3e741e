"""What the scenarios of the internet update share: the files on the server, and the way to the dialog."""

import io
import zipfile

from make_bios_image import make_image
from scenario import FIRMWARE, GLOBAL, NV_BS

FLASH_REQUEST = "EnterBrevoUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7"
NETWORK_STACK = "NetworkStackVar", "D1405D16-7AFC-4695-BB12-41459D3695A2"
BOARD_ITEMS = "SIBoardItemControl", "0024FD50-3BC1-436C-BDDD-2C92515C1285"
INDEX, ARCHIVE = "/pub/Zentor/mb/idx/AM4/private/Q610M-ORIOLE.idx", "/roms/ORIOLE.zip"
ROM = make_image((FIRMWARE / "flash_driver.efi").read_bytes())
BAND = 200, 229, 824, 579
INTERNET_BUTTON = 120, 460


def index_of(version):
    return f"<version>\t{version}\r\n<release-date>\t05/11/2024\r\n<path>\t{ARCHIVE}\r\n".encode()


def archive():
    packed = io.BytesIO()
    with zipfile.ZipFile(packed, "w", zipfile.ZIP_DEFLATED) as zip_file:
        zip_file.writestr("UPDATE01.CAP", ROM)
    return packed.getvalue()


def answer(pc, message, picture=None):
    """Waits for a panel or a box, and presses the button that has the focus."""
    pc.wait_text(message, BAND)
    if picture:
        pc.screenshot(picture)
    pc.press("enter")
    pc.wait_text_gone(message, BAND)


def choose_internet(pc):
    pc.wait_text("select the BIOS update method", BAND)
    pc.press("tab", "enter", "enter")


def enable_network_stack(pc):
    """From power-on, through the question and its reset, to the choice of a connection type."""
    pc.set_variable("Timeout", GLOBAL, b"\xff\xff")
    pc.set_variable(*FLASH_REQUEST, b"\x01", NV_BS)
    pc.set_variable(*NETWORK_STACK, bytes(8), NV_BS)
    pc.power_on()
    choose_internet(pc)
    answer(pc, "enables the network-related items")
    pc.wait_restart()
    choose_internet(pc)


def choose_connection(pc, position):
    pc.wait_text("Internet connection type", BAND)
    pc.press(*["tab"] * position, "enter", "enter")


def reopen(pc):
    pc.click(*INTERNET_BUTTON)
