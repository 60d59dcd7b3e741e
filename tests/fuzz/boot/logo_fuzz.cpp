// Any bytes as a logo file: through the BMP or the JPEG decoder, and then the scaler.
#include "textui/logo.h"
#include "textui/logo_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  PixelBuffer image;
  if (Failed(DecodeLogo(BytesAt(data, size), image))) return 0;
  PixelBuffer scaled(13, 7);
  ScaleImageBilinear(image, scaled);
  return 0;
}
