// The two drawing passes of a view: repainting its own surface, and composing the tree onto a canvas.
#include <utility>

#include <SkColorFilter.h>
#include <SkPictureRecorder.h>

#include "efi/library_guard.h"
#include "gui/canvas.h"
#include "gui/offscreen_surface.h"
#include "gui/screen_manager.h"
#include "gui/view.h"

namespace zentor {
namespace {

// Recorded bounds leave out the pixels that anti-aliasing and hairlines touch.
constexpr int kPaintFringe = 2;

bool IsOpaque(Argb color) { return SkColorGetA(color) == SK_AlphaOPAQUE; }

// Only a decoder's pictures stay as they are; others take new pixels in place.
bool FillsAsItIs(const SkBitmap& image, int width, int height) {
  return image.isImmutable() && image.width() == width && image.height() == height;
}

// Recording first tells how much of the view the handler paints. For most containers that is
// nothing, and then they cost neither memory nor time to compose.
sk_sp<SkPicture> RecordPainting(CEventHandler& handler, const GuiRect& area, float scale) {
  SkRTreeFactory boundsTracker;
  SkPictureRecorder recorder;
  SkCanvas& canvas = *recorder.beginRecording(ToSkRect(area), &boundsTracker);
  canvas.save();
  canvas.scale(scale, scale);
  handler.Paint(canvas);
  canvas.restore();
  sk_sp<SkPicture> picture = recorder.finishRecordingAsPicture();
  return picture->cullRect().isEmpty() ? nullptr : picture;
}

}  // namespace

void CView::Draw() {
  if (ReleaseSurfaceIfOffscreen()) return;
  surfacesReleased_ = false;
  if (needsRedraw_ && hasContent_) Repaint();
  for (CView* child = firstChild_; child; child = child->nextSibling_) child->Draw();
}

void CView::Repaint() {
  const efi::LibraryGuard guard;
  needsRedraw_ = false;
  const GuiRect whole = GuiRect::At(0, 0, width_, height_);
  const bool paintsImage = showImage_ && image_;
  const sk_sp<SkPicture> picture =
      handler_ && !whole.IsEmpty() ? RecordPainting(*handler_, whole, scale_) : nullptr;

  GuiRect area;
  if (backgroundColor_ || paintsImage || keepSurfaceContents_) {
    area = whole;
  } else if (picture) {
    area = ToGuiRect(picture->cullRect().roundOut()).Grown(kPaintFringe).Intersection(whole);
  }

  const bool needsSurface = !area.IsEmpty() && (picture || paintsImage || keepSurfaceContents_);
  // A decoded picture that fills the view as it is needs no surface of its own.
  const bool showsPictureAsItIs = paintsImage && !picture && !backgroundColor_ && !keepSurfaceContents_ &&
                                  scale_ == 1.0f && FillsAsItIs(*image_, width_, height_) &&
                                  (!opaque_ || image_->isOpaque());
  if (needsSurface && showsPictureAsItIs) {
    surface_ = std::make_unique<COffscreenSurface>(*image_);
  } else if (needsSurface) {
    PaintIntoSurface(area, picture.get());
  } else {
    surface_.reset();
  }
  paintedColor_ = needsSurface ? 0 : backgroundColor_;
  paintedOpaque_ =
      opaque_ || IsOpaque(backgroundColor_) || (paintsImage && image_->isOpaque() && scale_ >= 1.0f);
  if (surface_) surface_->SetOpaque(paintedOpaque_);

  const GuiRect changed = area.Union(std::exchange(paintedArea_, area)).Intersection(whole);
  InvalidateArea(shadow_ ? OwnArea() : changed.Moved(screenX_, screenY_));
}

void CView::PaintIntoSurface(const GuiRect& area, const SkPicture* picture) {
  if (!surface_ || !surface_->HasPixels() || area != paintedArea_ || surface_->SharesPicture()) {
    surface_ = std::make_unique<COffscreenSurface>(area.Width(), area.Height());
  } else if (!keepSurfaceContents_) {
    surface_->Clear();
  }
  // Without memory now, the next pass that draws tries again.
  if (!surface_->HasPixels()) needsRedraw_ = true;
  surface_->SetOpaque(false);
  SkCanvas canvas(surface_->GetBitmap());
  canvas.translate(-area.left, -area.top);
  if (backgroundColor_) canvas.drawColor(backgroundColor_);
  if (showImage_) {
    const SkAutoCanvasRestore restore(&canvas, true);
    canvas.scale(scale_, scale_);
    DrawImage(canvas, image_, area);
  }
  if (picture) picture->playback(&canvas);
}

std::span<Argb> CView::EnsureSurface() {
  const GuiRect whole = GuiRect::At(0, 0, width_, height_);
  hasContent_ = true;
  if (!surface_ || !surface_->HasPixels() || paintedArea_ != whole || surface_->SharesPicture())
    surface_ = std::make_unique<COffscreenSurface>(width_, height_);
  paintedArea_ = whole;
  return surface_->GetPixels();
}

void CView::ReleaseSurface() {
  if (surface_) needsRedraw_ = true;
  surface_.reset();
  snapshot_.reset();
  surfacesReleased_ = true;
  for (CView* child = firstChild_; child; child = child->nextSibling_) child->ReleaseSurface();
}

bool CView::IsOffscreen() const {
  const CView* root = CScreenManager::GetInstance().GetRootView();
  return root && (screenX_ + width_ < 0 || screenY_ + height_ < 0 || screenX_ > root->width_ ||
                  screenY_ > root->height_);
}

bool CView::ReleaseSurfaceIfOffscreen() {
  if (visible_ && !IsOffscreen()) return false;
  if (!surfacesReleased_) ReleaseSurface();
  return true;
}

bool CView::ShowsBlurredBackground() const {
  if (!visible_) return false;
  for (const CView* child = firstChild_; child; child = child->nextSibling_) {
    if (child->ShowsBlurredBackground()) return true;
  }
  return blurBackground_;
}

void CView::Compose(SkCanvas& canvas, const GuiRect& clip, uint8_t parentAlpha) {
  if (!visible_) return;
  if (blurBackground_) CScreenManager::GetInstance().BlurBackBuffer();
  const GuiRect bounds = GetBounds();
  if (!bounds.Overlaps(clip) || (clipChildren_ && canvas.quickReject(ToSkRect(bounds)))) return;

  const SkAutoCanvasRestore restore(&canvas, clipChildren_ || rotation_ != 0);
  if (clipChildren_) canvas.clipRect(ToSkRect(bounds));
  if (rotation_ != 0)
    RotateAbout(canvas, rotation_, screenX_ + rotationCentreX_, screenY_ + rotationCentreY_);

  const uint8_t alpha = alpha_ * parentAlpha / SK_AlphaOPAQUE;
  if (!cacheAsSnapshot_) return ComposeContent(canvas, clip, alpha);
  if (!snapshot_) RenderSnapshot();
  SkPaint paint;
  paint.setAlpha(alpha);
  canvas.drawBitmap(snapshot_->GetBitmap(), screenX_, screenY_, &paint);
}

void CView::ComposeContent(SkCanvas& canvas, const GuiRect& clip, uint8_t alpha) {
  // Pages stay stacked on the page host; those under an opaque one need not be drawn.
  CView* first = nullptr;
  SkIRect dirty;
  if (lastChild_ && alpha == SK_AlphaOPAQUE && canvas.getTotalMatrix().isIdentity() &&
      canvas.getClipDeviceBounds(&dirty)) {
    first = lastChild_;
    while (first && !first->CoversOpaquely(ToGuiRect(dirty))) first = first->prevSibling_;
  }
  if (!first) {
    ComposeOwnPixels(canvas, alpha);
    first = firstChild_;
  }
  for (CView* child = first; child; child = child->nextSibling_) child->Compose(canvas, clip, alpha);
}

bool CView::CoversOpaquely(const GuiRect& area) const {
  if (!visible_ || alpha_ != SK_AlphaOPAQUE || rotation_ != 0 || !GetBounds().Contains(area)) return false;
  const bool painted = surface_ || paintedColor_;
  if (painted && paintedOpaque_ && !applyColorMatrix_ &&
      paintedArea_.Moved(screenX_, screenY_).Contains(area))
    return true;
  for (const CView* child = firstChild_; child; child = child->nextSibling_) {
    if (child->CoversOpaquely(area)) return true;
  }
  return false;
}

void CView::ComposeOwnPixels(SkCanvas& canvas, uint8_t alpha) const {
  if (!surface_ && !paintedColor_) return;
  const SkRect area = ToSkRect(paintedArea_.Moved(screenX_, screenY_).Intersection(GetBounds()));
  if (canvas.quickReject(area)) return;

  SkPaint paint;
  if (applyColorMatrix_ && colorMatrix_) {
    paint.setColorFilter(SkColorFilter::MakeMatrixFilterRowMajor255(colorMatrix_->data()));
  }
  if (surface_) {
    if (!canvas.getTotalMatrix().rectStaysRect()) paint.setFilterQuality(kLow_SkFilterQuality);
    paint.setAlpha(alpha);
    canvas.drawBitmap(surface_->GetBitmap(), area.left(), area.top(), &paint);
  } else {
    paint.setColor(SkColorSetA(paintedColor_, SkColorGetA(paintedColor_) * alpha / SK_AlphaOPAQUE));
    canvas.drawRect(area, paint);
  }
}

void CView::RenderSnapshot() {
  auto snapshot = std::make_unique<COffscreenSurface>(width_, height_);
  SkCanvas canvas(snapshot->GetBitmap());
  canvas.translate(-screenX_, -screenY_);
  ComposeContent(canvas, GetBounds(), SK_AlphaOPAQUE);
  snapshot_ = std::move(snapshot);
}

}  // namespace zentor
