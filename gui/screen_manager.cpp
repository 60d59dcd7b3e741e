#include "gui/screen_manager.h"

#include <utility>

#include <SkRegion.h>

#include "efi/library_guard.h"
#include "gui/application.h"
#include "gui/box_blur.h"
#include "gui/canvas.h"
#include "gui/frame_buffer.h"
#include "gui/offscreen_surface.h"
#include "gui/view.h"

namespace zentor {
namespace {

// Beyond this, one copy of the whole screen is cheaper than the bookkeeping.
constexpr size_t kMaxDirtyAreas = 40;

}  // namespace

CScreenManager& CScreenManager::GetInstance() {
  static CScreenManager instance;
  return instance;
}

CScreenManager::CScreenManager() {
  CGuiApplication::GetInstance().AddEventTimer(GUI_EVENT_UPDATE, [this] { Update(); });
  CGuiApplication::GetInstance().AddEventTimer(GUI_EVENT_PAINT, [this] { Paint(); });
}

CScreenManager::~CScreenManager() = default;

void CScreenManager::SetRootView(CView* root) {
  rootView_ = root;
  fullScreen_ = root ? root->GetBounds() : GuiRect{};
  backBuffer_ = root ? std::make_unique<COffscreenSurface>(root->GetWidth(), root->GetHeight()) : nullptr;
  blurred_ = false;
  dirty_.clear();
  AddDirtyArea(fullScreen_);
  RequestUpdate();
}

void CScreenManager::RequestRedraw(CView* view) {
  view->MarkForRedraw();
  RequestUpdate();
}

void CScreenManager::RequestUpdate() { CGuiApplication::GetInstance().RequestEvent(GUI_EVENT_UPDATE); }

void CScreenManager::AddDirtyArea(GuiRect area) {
  area = area.Intersection(fullScreen_);
  if (area.IsEmpty()) return;
  // Having grown, the area may reach entries that it did not touch before.
  for (auto entry = dirty_.begin(); entry != dirty_.end();) {
    if (entry->Overlaps(area)) {
      area = area.Union(*entry);
      dirty_.erase(entry);
      entry = dirty_.begin();
    } else {
      ++entry;
    }
  }
  dirty_.push_back(area);
  if (dirty_.size() > kMaxDirtyAreas) dirty_ = {fullScreen_};
  CGuiApplication::GetInstance().RequestEvent(GUI_EVENT_PAINT);
}

void CScreenManager::Update() {
  if (rootView_) rootView_->Draw();
}

void CScreenManager::Paint() {
  if (!rootView_ || dirty_.empty()) return;
  blurred_ = rootView_->ShowsBlurredBackground();
  if (blurred_) dirty_ = {fullScreen_};
  const std::vector<GuiRect> areas = std::exchange(dirty_, {});
  {
    const efi::LibraryGuard guard;
    SkRegion region;
    for (const GuiRect& area : areas) region.op(ToSkIRect(area), SkRegion::kUnion_Op);
    SkCanvas canvas(backBuffer_->GetBitmap());
    canvas.clipRegion(region);
    if (!rootView_->CoversOpaquely(ToGuiRect(region.getBounds()))) canvas.clear(SK_ColorBLACK);
    rootView_->Compose(canvas, fullScreen_);
  }
  CFrameBuffer::GetInstance().BlitRects(areas, *backBuffer_);
}

std::span<const Argb> CScreenManager::GetBackBufferPixels() const {
  return backBuffer_ ? backBuffer_->GetPixels() : std::span<Argb>();
}

void CScreenManager::BlurBackBuffer() {
  if (backBuffer_)
    BoxBlurBackground(backBuffer_->GetPixels(), backBuffer_->GetWidth(), backBuffer_->GetHeight());
}

}  // namespace zentor
