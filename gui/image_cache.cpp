#include "gui/image_cache.h"

#include <cstring>
#include <string>
#include <utility>

#include "data/image_ids.h"
#include "efi/handles.h"
#include "efi/library_guard.h"
#include "efi/protocols/firmware_volume.h"
#include "gui/canvas.h"
#include "gui/files/vfs.h"
#include "gui/image_decoder.h"
#include "gui/image_table.h"
#include "include/protocols/image_resource.h"

namespace zentor {
namespace {

using Bitmap = std::unique_ptr<SkBitmap>;

constexpr std::string_view kPlaceholderUrl = "file://invalid.png";
constexpr size_t kMaxUrlLength = 255;

// Two runs of ids, one after the other, name the same images of one group.
constexpr uint16_t kSharedGroup = 28;
constexpr uint16_t kFirstGroupId = 2385;
constexpr uint16_t kGroupSize = 30;

Bitmap LoadFromUrl(std::string_view url) {
  return url.size() <= kMaxUrlLength ? DecodeImage(VfsReadFile(url)) : nullptr;
}

Bitmap LoadFromFirmwareVolume(const Guid& file) {
  Bytes content;
  return Failed(efi::ReadRawSection(file, content)) ? nullptr : DecodeImage(content);
}

Bitmap LoadFromResource(const Guid& package, ImageId image) {
  const auto* resources = efi::Locate<ImageResourceProtocol>();
  if (!resources) return nullptr;
  const auto id = static_cast<uint16_t>(image);
  const bool inGroup = id >= kFirstGroupId && id < kFirstGroupId + 2 * kGroupSize;
  const void* data = nullptr;
  size_t size = 0;
  const Status status = inGroup ? resources->GetGroupImage(&package, id, kSharedGroup,
                                                           (id - kFirstGroupId) % kGroupSize, &data, &size)
                                : resources->GetImage(&package, id, &data, &size);
  return status == EFI_SUCCESS && data ? DecodeImage(BytesAt(data, size)) : nullptr;
}

template <typename Load>
const SkBitmap* FindOrLoad(ImageTable& table, ByteSpan key, Load load) {
  if (const SkBitmap* known = table.Find(key)) return known;
  const efi::LibraryGuardPause pause;  // controls ask for images while they paint
  Bitmap loaded = load();
  return loaded ? table.Add(key, std::move(loaded)) : nullptr;
}

}  // namespace

struct CImageCache::Tables {
  ImageTable byUrl;
  ImageTable byId;
  ImageTable byGuid;
};

CImageCache& CImageCache::GetInstance() {
  static CImageCache instance;
  return instance;
}

CImageCache::CImageCache() : tables_(std::make_unique<Tables>()) {}
CImageCache::~CImageCache() = default;

const SkBitmap* CImageCache::FindById(const Guid& package, ImageId id) {
  if (id == kNoImageId)
    return FindOrLoad(tables_->byGuid, BytesOf(package), [&] { return LoadFromFirmwareVolume(package); });
  return FindOrLoad(tables_->byId, BytesOf(id), [&] { return LoadFromResource(package, id); });
}

const SkBitmap* CImageCache::FindByUrl(std::string_view url) {
  return FindOrLoad(tables_->byUrl, std::as_bytes(std::span(url)), [&] { return LoadFromUrl(url); });
}

// The package's own comes first, so that a drive that someone plugs in does not get to feed the decoders.
const SkBitmap* CImageCache::GetPlaceholder() {
  if (const SkBitmap* own = FindById(kImagePackageGuid, ImageId::kPlaceholder)) return own;
  return std::exchange(placeholderFileTried_, true)
             ? tables_->byUrl.Find(std::as_bytes(std::span(kPlaceholderUrl)))
             : FindByUrl(kPlaceholderUrl);
}

const SkBitmap* CImageCache::Get(const ImageRef& image) {
  if (!image.IsSet()) return nullptr;
  return image.file ? GetByImageId(*image.file, kNoImageId) : GetByImageId(image.package, image.id);
}

const SkBitmap* CImageCache::GetByImageId(const Guid& package, ImageId id) {
  const SkBitmap* image = FindById(package, id);
  return image ? image : GetPlaceholder();
}

const SkBitmap* CImageCache::GetByUrl(std::string_view url) {
  const SkBitmap* image = FindByUrl(url);
  return image ? image : GetPlaceholder();
}

const SkBitmap* CImageCache::GetFromPixels(std::span<const Argb> pixels, int width, int height,
                                           const Guid& key) {
  SkBitmap picture;
  if (pixels.empty() || width <= 0 || height <= 0 || !picture.tryAllocN32Pixels(width, height))
    return GetPlaceholder();
  if (pixels.size_bytes() >= picture.getSize()) {
    std::memcpy(picture.getPixels(), pixels.data(), picture.getSize());
  } else {
    std::memset(picture.getPixels(), 0, picture.getSize());
  }
  // The bitmap stays where it is and takes the new pixels, so no view is left pointing at a freed one.
  SkBitmap* bitmap = tables_->byGuid.Find(BytesOf(key));
  if (!bitmap) bitmap = tables_->byGuid.Add(BytesOf(key), std::make_unique<SkBitmap>());
  bitmap->swap(picture);
  return bitmap;
}

}  // namespace zentor
