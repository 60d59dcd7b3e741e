#include "gui/jpeg_image_decoder.h"

#include <SkBitmap.h>

#include "base/jpeg.h"
#include "base/pixel_buffer.h"

namespace zentor {

static_assert(kN32_SkColorType == kBGRA_8888_SkColorType, "a bitmap's pixels are laid out as Blt's");

bool CJpegImageDecoder::OnDecode(ByteSpan file, SkBitmap& bitmap) {
  const std::optional<JpegFile> jpeg = JpegParseMarkers(file);
  if (!jpeg || !jpeg->hasJfifHeader || jpeg->restartInterval) return false;
  const size_t count = size_t{jpeg->width} * jpeg->height;
  SkBitmap decoded;
  if (count > PixelBuffer::kMaxPixels ||
      !decoded.tryAllocN32Pixels(static_cast<int>(jpeg->width), static_cast<int>(jpeg->height), true) ||
      !JpegDecodeImage(*jpeg, {static_cast<efi::BltPixel*>(decoded.getPixels()), count}, SK_AlphaOPAQUE)) {
    return false;
  }
  bitmap.swap(decoded);
  return true;
}

}  // namespace zentor
