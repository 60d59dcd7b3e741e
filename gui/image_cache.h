// The one place that turns a reference to a picture into a bitmap. Each is decoded once and kept for
// the rest of the run. What cannot be loaded gives the placeholder, or null without one, and is tried again.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "gui/geometry.h"
#include "gui/image_ref.h"

class SkBitmap;

namespace zentor {

class CImageCache {
 public:
  static CImageCache& GetInstance();

  const SkBitmap* Get(const ImageRef& image);  // null if it is not set
  // With kNoImageId the GUID names a firmware-volume file.
  const SkBitmap* GetByImageId(const efi::Guid& package, ImageId id);
  const SkBitmap* GetByUrl(std::string_view url);
  // A key names one picture at a time; too few pixels give a clear one.
  const SkBitmap* GetFromPixels(std::span<const Argb> pixels, int width, int height, const efi::Guid& key);

  const SkBitmap* GetPlaceholder();

 private:
  struct Tables;

  CImageCache();
  ~CImageCache();

  const SkBitmap* FindById(const efi::Guid& package, ImageId id);
  const SkBitmap* FindByUrl(std::string_view url);

  std::unique_ptr<Tables> tables_;
  bool placeholderFileTried_ = false;
};

}  // namespace zentor
