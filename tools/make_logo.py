"""Renders a drawing onto black, as a 24-bit BMP with a 54-byte header."""

import argparse
import io
import subprocess

from PIL import Image


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("drawing")
    parser.add_argument("output")
    parser.add_argument("--renderer", required=True)
    arguments = parser.parse_args()

    command = [arguments.renderer, "--background-color=black", arguments.drawing]
    png = subprocess.run(command, stdout=subprocess.PIPE, check=True).stdout
    Image.open(io.BytesIO(png)).convert("RGB").save(arguments.output, "BMP")


if __name__ == "__main__":
    main()
