// The properties that change how a view looks, and the screen areas that such a change makes dirty.
#include "efi/library_guard.h"
#include "gui/canvas.h"
#include "gui/image_cache.h"
#include "gui/offscreen_surface.h"
#include "gui/screen_manager.h"
#include "gui/view.h"

namespace zentor {

// For what is applied while composing: the surfaces stay good.
template <typename T>
void CView::SetComposeProperty(T& property, T value) {
  if (property == value) return;
  InvalidateSubtree();
  property = value;
  InvalidateSubtree();
}

void CView::SetAlpha(uint8_t alpha) { SetComposeProperty(alpha_, alpha); }
void CView::SetRotation(int degrees) { SetComposeProperty(rotation_, degrees); }
void CView::SetRotationCentreX(int x) { SetComposeProperty(rotationCentreX_, x); }
void CView::SetRotationCentreY(int y) { SetComposeProperty(rotationCentreY_, y); }
void CView::SetShadow(bool on) { SetComposeProperty(shadow_, on); }
void CView::SetShadowSize(int pixels) { SetComposeProperty(shadowSize_, pixels); }
void CView::SetClipChildren(bool on) { SetComposeProperty(clipChildren_, on); }
void CView::SetApplyColorMatrix(bool on) { SetComposeProperty(applyColorMatrix_, on); }
void CView::SetBlurBackground(bool on) { SetComposeProperty(blurBackground_, on); }
void CView::SetCacheAsSnapshot(bool on) { SetComposeProperty(cacheAsSnapshot_, on); }

void CView::SetColorMatrix(const ColorMatrix& matrix) {
  colorMatrix_ = std::make_unique<ColorMatrix>(matrix);
  Invalidate();
}

uint8_t CView::GetEffectiveAlpha() const {
  return parent_ ? alpha_ * parent_->GetEffectiveAlpha() / SK_AlphaOPAQUE : alpha_;
}

void CView::SetContentFlag(bool& flag, bool on) {
  if (flag == on && (hasContent_ || !on)) return;
  flag = on;
  hasContent_ |= on;
  RequestRedraw();
}

void CView::SetContentColor(Argb& property, Argb color) {
  if (property == color && hasContent_) return;
  property = color;
  hasContent_ = true;
  RequestRedraw();
}

void CView::SetBackgroundColor(Argb color) { SetContentColor(backgroundColor_, color); }
void CView::SetForegroundColor(Argb color) { SetContentColor(foregroundColor_, color); }

void CView::SetScale(float scale) {
  scale_ = scale;
  RequestRedraw();
}

void CView::SetBitmap(const SkBitmap* image) {
  if (image == image_) return;
  image_ = image;
  RequestRedraw();
}

void CView::SetImage(const ImageRef& image) { SetBitmap(CImageCache::GetInstance().Get(image)); }
void CView::SetImageUrl(std::string_view url) { SetBitmap(CImageCache::GetInstance().GetByUrl(url)); }

void CView::SetImageById(const efi::Guid& package, ImageId id) {
  SetBitmap(CImageCache::GetInstance().GetByImageId(package, id));
}

void CView::ShowImage(const ImageRef& image) {
  SetShowImage(true);
  SetImage(image);
}

void CView::SetImagePixels(std::span<const Argb> pixels, const efi::Guid& key) {
  image_ = CImageCache::GetInstance().GetFromPixels(pixels, width_, height_, key);
  RequestRedraw();
}

void CView::RequestRedraw() { CScreenManager::GetInstance().RequestRedraw(this); }

void CView::MarkForRedraw() {
  NotifyChange(kChangeRedraw);
  needsRedraw_ = true;
}

// The area joined with what it covers when the view's rotation is applied to it.
GuiRect CView::Rotated(const GuiRect& area) const {
  if (rotation_ == 0 || area.IsEmpty()) return area;
  const efi::LibraryGuard guard;
  SkMatrix matrix;
  matrix.setRotate(rotation_, screenX_ + rotationCentreX_, screenY_ + rotationCentreY_);
  SkRect turned = ToSkRect(area);
  matrix.mapRect(&turned);
  return area.Union(ToGuiRect(turned.roundOut()).Grown(1));
}

GuiRect CView::OwnArea() const { return GetBounds().Grown(shadow_ ? shadowSize_ : 0); }

// Children may stick out of a view that does not clip them.
GuiRect CView::SubtreeArea() const {
  GuiRect area = OwnArea();
  if (clipChildren_ || GetBounds().IsEmpty()) return area;
  for (const CView* child = firstChild_; child; child = child->nextSibling_) {
    if (child->visible_) area = area.Union(child->Rotated(child->SubtreeArea()));
  }
  return area;
}

void CView::Invalidate() { InvalidateArea(OwnArea()); }

void CView::InvalidateSubtree() {
  CScreenManager& screen = CScreenManager::GetInstance();
  // A blurred background is the whole screen, so it is more than this area that comes or goes with it.
  if (screen.IsBlurred() && IsShown()) screen.AddDirtyArea(screen.GetFullScreen());
  InvalidateArea(IsShown() ? SubtreeArea() : GuiRect{});
}

void CView::DropSnapshots() {
  for (CView* view = this; view; view = view->parent_) view->snapshot_.reset();
}

// Only what can reach the screen becomes dirty: nothing of a hidden page, or of a row scrolled out of sight.
void CView::InvalidateArea(GuiRect area) {
  DropSnapshots();
  const CView* top = this;
  for (const CView* view = this; view; view = view->parent_) {
    if (!view->visible_) return;
    area = view->Rotated(area);
    if (view != this && view->clipChildren_) area = area.Intersection(view->GetBounds());
    top = view;
  }
  CScreenManager& screen = CScreenManager::GetInstance();
  if (top == screen.GetRootView()) screen.AddDirtyArea(area);
}

}  // namespace zentor
