// Any bytes as a JPEG file: through the GUI's decoder with its own limits, and through the shared core
// with restart intervals allowed, as logos have them.
#include <SkBitmap.h>

#include <cstdlib>
#include <vector>

#include "base/jpeg.h"
#include "efi/library_guard.h"
#include "gui/jpeg_image_decoder.h"
#include "tests/support/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  [[maybe_unused]] static const Machine machine;
  const ByteSpan file = BytesAt(data, size);

  const std::optional<JpegFile> jpeg = JpegParseMarkers(file);
  if (jpeg) {
    std::vector<efi::BltPixel> pixels(size_t{jpeg->width} * jpeg->height);
    static_cast<void>(JpegDecodeImage(*jpeg, pixels));
  }

  const efi::LibraryGuard guard;
  SkBitmap bitmap;
  if (!CJpegImageDecoder::OnDecode(file, bitmap)) return 0;
  // Only a sound file of the subset gives a picture, and then one of its own size.
  if (!jpeg || !jpeg->hasJfifHeader || jpeg->restartInterval ||
      bitmap.width() != static_cast<int>(jpeg->width) || bitmap.height() != static_cast<int>(jpeg->height) ||
      SkColorGetA(*bitmap.getAddr32(0, 0)) != SK_AlphaOPAQUE) {
    std::abort();
  }
  return 0;
}
