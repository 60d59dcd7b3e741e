"""Renders the printable ASCII characters as C++ tables, for the keys of the board's on-screen keyboard."""

import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

TEXT_SIZE, WIDTH, HEIGHT, BASELINE = 16, 16, 20, 15


def glyph_row(font, character):
    picture = Image.new("L", (WIDTH, HEIGHT))
    ImageDraw.Draw(picture).text((0, BASELINE), character, fill=255, font=font, anchor="ls")
    return f"    {{{round(font.getlength(character))}, {{{','.join(map(str, picture.tobytes()))}}}}},\n"


def main(font_file, output):
    font = ImageFont.truetype(font_file, TEXT_SIZE)
    rows = "".join(glyph_row(font, chr(code)) for code in range(ord(" "), ord("~") + 1))
    Path(output).write_text(f"""constexpr int kGlyphWidth = {WIDTH};
constexpr int kGlyphHeight = {HEIGHT};
struct Glyph {{
  int advance;
  uint8_t coverage[kGlyphWidth * kGlyphHeight];
}};
constexpr Glyph kGlyphs[] = {{
{rows}}};
""")


if __name__ == "__main__":
    main(*sys.argv[1:])
