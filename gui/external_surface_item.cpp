#include "gui/external_surface_item.h"

#include <algorithm>

#include "gui/frame_buffer.h"
#include "gui/offscreen_surface.h"

namespace zentor {
namespace {

constexpr Argb kFrameColor = 0xFFF08040;
constexpr Argb kSurfaceColor = 0xFFEFEFEF;
constexpr int kBorder = 2;
constexpr int kPictureHeightsPerTitle = 5;
constexpr uint32_t kMaxUnknownScreenExtent = 8192;

int KeptOnScreen(int start, int extent, int screenExtent) {
  if (screenExtent == 0) return start;
  return start < 0 ? 0 : std::min(start, screenExtent - extent);
}

}  // namespace

CExternalSurfaceItem::CExternalSurfaceItem(CView* parent, OnScreenKeyboardProtocol* keyboard)
    : CControl(parent), keyboard_(keyboard), surfaceView_(GetInnerView()->CreateChild()) {
  surfaceView_->SetBackgroundColor(kSurfaceColor);
  surfaceView_->SetFocusable(true);
  surfaceView_->SetHitTestable(true);
  GetView()->SetBackgroundColor(kFrameColor);
  GetView()->SetFocusable(true);
}

void CExternalSurfaceItem::OnMovedX() { surfaceView_->SetX(kBorder); }
void CExternalSurfaceItem::OnMovedY() { surfaceView_->SetY(titleHeight_); }

void CExternalSurfaceItem::OnWidthChanged() {
  CControl::OnWidthChanged();
  surfaceView_->SetWidth(GetInnerView()->GetWidth() - 2 * kBorder);
}

void CExternalSurfaceItem::OnHeightChanged() {
  CControl::OnHeightChanged();
  surfaceView_->SetHeight(GetInnerView()->GetHeight() - titleHeight_ - kBorder);
}

void CExternalSurfaceItem::FitToKeyboard() {
  // While the user holds the frame, the keyboard's own idea of its place is out of date.
  if (!keyboard_ || dragMover.IsActive()) return;
  const GuiRect picture = GetKeyboardBounds(*keyboard_);
  if (picture.Height() != 0) titleHeight_ = picture.Height() / kPictureHeightsPerTitle;
  const GuiRect window = {picture.left - innerMarginX - kBorder, picture.top - innerMarginY - titleHeight_,
                          picture.right + innerMarginX + kBorder, picture.bottom + innerMarginY + kBorder};
  CView* view = GetView();
  if (view->GetBounds() == window) return;
  view->SetPosition(window.left, window.top);
  view->SetSize(window.Width(), window.Height());
}

void CExternalSurfaceItem::UpdateFrame(std::span<const Argb> pixels) {
  FitToKeyboard();
  surfaceView_->SetShowImage(true);
  surfaceView_->SetImagePixels(pixels, OnScreenKeyboardProtocol::kGuid);
}

void CExternalSurfaceItem::FetchFrame() {
  if (!keyboard_) return;
  const GuiRect bounds = GetKeyboardBounds(*keyboard_);
  COffscreenSurface picture(bounds.Width(), bounds.Height());
  Argb* pixels = picture.GetPixels().data();
  if (pixels && !Failed(keyboard_->GetPixels(keyboard_, &pixels))) UpdateFrame(picture.GetPixels());
}

void CExternalSurfaceItem::OnPointerDown(const PointerEvent& event) {
  useDragMover = event.hit == GetView();  // the frame, not the picture
  CControl::OnPointerDown(event);
  pressed_ = true;
}

void CExternalSurfaceItem::OnPointerUp(const PointerEvent& event) {
  CControl::OnPointerUp(event);
  pressed_ = false;
  useDragMover = false;

  const CFrameBuffer& screen = CFrameBuffer::GetInstance();
  CView* view = GetView();
  view->SetPosition(KeptOnScreen(view->GetScreenX(), view->GetWidth(), screen.GetScreenWidth()),
                    KeptOnScreen(view->GetScreenY(), view->GetHeight(), screen.GetScreenHeight()));
  if (keyboard_)
    IgnoreError(keyboard_->SetPosition(keyboard_, 0, surfaceView_->GetScreenY(), surfaceView_->GetScreenX()));
}

GuiRect GetKeyboardBounds(OnScreenKeyboardProtocol& keyboard) {
  uint32_t top = 0;
  uint32_t left = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  if (Failed(keyboard.GetPosition(&keyboard, 0, &top, &left)) ||
      Failed(keyboard.GetSize(&keyboard, &width, &height)))
    return {};
  // The driver's numbers are not ours to trust: a picture larger than the screen, or one that starts beyond
  // it, is none.
  const CFrameBuffer& screen = CFrameBuffer::GetInstance();
  const auto fits = [](uint32_t start, uint32_t extent, int screenExtent) {
    const uint32_t limit = screenExtent > 0 ? static_cast<uint32_t>(screenExtent) : kMaxUnknownScreenExtent;
    return start <= limit && extent <= limit;
  };
  if (!fits(left, width, screen.GetScreenWidth()) || !fits(top, height, screen.GetScreenHeight())) return {};
  return GuiRect::At(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                     static_cast<int>(height));
}

}  // namespace zentor
