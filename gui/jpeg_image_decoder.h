// Decodes the JPEG files among the GUI's images: JFIF, baseline, and without restart intervals.
#pragma once

#include "base/bytes.h"

class SkBitmap;

namespace zentor {

class CJpegImageDecoder {
 public:
  // Gives `bitmap` opaque 32-bit pixels of its own. False, with `bitmap` as it was, for any other file.
  static bool OnDecode(ByteSpan file, SkBitmap& bitmap);
};

}  // namespace zentor
