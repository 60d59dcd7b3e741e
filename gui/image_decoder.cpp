#include "gui/image_decoder.h"

#include <SkBitmap.h>
#include <SkCodec.h>
#include <SkStream.h>

#include <string_view>

#include "efi/library_guard.h"
#include "gui/jpeg_image_decoder.h"

namespace zentor {
namespace {

constexpr int kMaxImageSide = 4096;
constexpr std::string_view kPngSignature = "\x89PNG";
constexpr std::string_view kBmpSignature = "BM";
constexpr std::string_view kJpegSignature = "\xFF\xD8\xFF";

bool DecodeWithLibrary(ByteSpan file, SkBitmap& bitmap) {
  const std::unique_ptr<SkCodec> codec(SkCodec::NewFromStream(new SkMemoryStream(file.data(), file.size())));
  if (!codec || codec->getInfo().width() > kMaxImageSide || codec->getInfo().height() > kMaxImageSide)
    return false;
  const bool opaque = codec->getInfo().alphaType() == kOpaque_SkAlphaType;
  const SkImageInfo info = codec->getInfo()
                               .makeColorType(kN32_SkColorType)
                               .makeAlphaType(opaque ? kOpaque_SkAlphaType : kPremul_SkAlphaType);
  return bitmap.tryAllocPixels(info) &&
         codec->getPixels(info, bitmap.getPixels(), bitmap.rowBytes()) == SkCodec::kSuccess;
}

using ImageDecoder = bool (*)(ByteSpan file, SkBitmap& bitmap);

// Null for any other format: the library knows further ones, which are kept from it.
ImageDecoder CreateImageDecoder(ByteSpan file) {
  const std::string_view start(reinterpret_cast<const char*>(file.data()), file.size());
  if (start.starts_with(kPngSignature) || start.starts_with(kBmpSignature)) return DecodeWithLibrary;
  return start.starts_with(kJpegSignature) ? CJpegImageDecoder::OnDecode : nullptr;
}

}  // namespace

std::unique_ptr<SkBitmap> DecodeImage(ByteSpan file) {
  const efi::LibraryGuard guard;
  const ImageDecoder decode = CreateImageDecoder(file);
  auto bitmap = std::make_unique<SkBitmap>();
  if (!decode || !decode(file, *bitmap)) return nullptr;
  if (!bitmap->isOpaque() && SkBitmap::ComputeIsOpaque(*bitmap)) bitmap->setAlphaType(kOpaque_SkAlphaType);
  bitmap->setImmutable();
  return bitmap;
}

}  // namespace zentor
