// A block of premultiplied 32-bit pixels that is cleared to begin with, and that a canvas can draw into.
// If the memory cannot be had, the surface has no pixels and nothing is drawn into or from it.
#pragma once

#include <memory>
#include <span>

#include "gui/geometry.h"

class SkBitmap;

namespace zentor {

class COffscreenSurface {
 public:
  COffscreenSurface(int width, int height);
  // Shows a decoded picture's own pixels, without a copy. Nothing may draw into them.
  explicit COffscreenSurface(const SkBitmap& picture);
  ~COffscreenSurface();

  bool SharesPicture() const { return sharesPicture_; }
  // False when its memory could not be had: it then draws nothing.
  bool HasPixels() const;

  int GetWidth() const;
  int GetHeight() const;
  const SkBitmap& GetBitmap() const { return *bitmap_; }
  std::span<Argb> GetPixels();

  void Clear();
  void SetOpaque(bool opaque);  // lets it be copied instead of blended

 private:
  std::unique_ptr<SkBitmap> bitmap_;
  bool sharesPicture_ = false;
};

}  // namespace zentor
