// Any UTF-16 units as a text: escapes, lone surrogates and control characters, in every line mode.
#include <cstdlib>

#include "base/byte_reader.h"
#include "base/escape_sequences.h"
#include "efi/library_guard.h"
#include "gui/text_layout.h"
#include "tests/support/gui_test.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  [[maybe_unused]] static const bool opened = (OpenBareGui(), true);

  ByteReader in(BytesAt(data, size));
  const uint8_t mode = in.U8();
  const uint8_t width = in.U8();
  std::u16string text;
  while (in.remaining() >= sizeof(char16_t)) text += in.U16();

  const efi::LibraryGuard guard;
  TextLayoutBox layout(text, MakeTextPaint(14, SK_ColorWHITE));
  if (layout.GetDisplayText() != StripEscapeSequences(text)) std::abort();
  // Starts 20 above the bitmap and is up to 255 wide on 100 pixels, so drawing also has to cope
  // with clipping at the edges.
  layout.box = SkRect::MakeXYWH(0, -20, width, 120);
  layout.multiLine = mode & 1;
  layout.wordWrap = mode & 2;
  // With a mode of 0x0B both flags are set and the caret is at 2. It can reach 63, past the end of
  // a short text.
  layout.caretIndex = mode >> 2;
  if (layout.GetTextHeight() < 0) std::abort();
  SkBitmap bitmap;
  bitmap.allocN32Pixels(100, 100);
  SkCanvas canvas(bitmap);
  layout.Draw(canvas);
  return 0;
}
