// Turns the bytes of a PNG, BMP or baseline JPEG file into a bitmap. The first bytes choose the decoder.
#pragma once

#include <memory>

#include "base/bytes.h"

class SkBitmap;

namespace zentor {

// Null for another format, and for a file that is damaged, cut short or unreasonably large.
std::unique_ptr<SkBitmap> DecodeImage(ByteSpan file);

}  // namespace zentor
