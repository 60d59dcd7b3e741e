#include "gui/offscreen_surface.h"

#include <cstring>

#include "gui/canvas.h"

namespace zentor {

COffscreenSurface::COffscreenSurface(int width, int height) : bitmap_(std::make_unique<SkBitmap>()) {
  if (width <= 0 || height <= 0 || !bitmap_->tryAllocN32Pixels(width, height)) bitmap_->reset();
  Clear();
}

COffscreenSurface::COffscreenSurface(const SkBitmap& picture)
    : bitmap_(std::make_unique<SkBitmap>(picture)), sharesPicture_(true) {
  bitmap_->lockPixels();  // a copy of a bitmap does not share its predecessor's lock
}

COffscreenSurface::~COffscreenSurface() = default;

bool COffscreenSurface::HasPixels() const { return bitmap_->getPixels() != nullptr; }

int COffscreenSurface::GetWidth() const { return bitmap_->width(); }
int COffscreenSurface::GetHeight() const { return bitmap_->height(); }

std::span<Argb> COffscreenSurface::GetPixels() {
  return {static_cast<Argb*>(bitmap_->getPixels()), bitmap_->getSize() / sizeof(Argb)};
}

// A shared picture keeps what its decoder found; the library would change it for every viewer.
void COffscreenSurface::SetOpaque(bool opaque) {
  if (!sharesPicture_) bitmap_->setAlphaType(opaque ? kOpaque_SkAlphaType : kPremul_SkAlphaType);
}

void COffscreenSurface::Clear() {
  if (bitmap_->getPixels()) std::memset(bitmap_->getPixels(), 0, bitmap_->getSize());
}

}  // namespace zentor
