#include "gui/containers/slide_out_container.h"

#include "gui/application.h"
#include "gui/containers/linear_list_layout.h"

namespace zentor {
namespace {

constexpr uint32_t kSlideMilliseconds = 700;
constexpr int kHotCornerSize = 20;

}  // namespace

CSlideOutContainer::CSlideOutContainer(CView* parent) : CBodyContainer(parent) {
  const auto layout = MakeRef<CLinearListLayout>(kHorizontalAxis);
  layout_ = layout.get();
  GetBody()->SetLayout(layout);
  GetBody()->SetVisible(false);

  slide_.duration = kSlideMilliseconds;
  slide_.easing = EaseInCubic;
  slide_.onStep = [this](double eased) { OnSlideStep(eased); };
  slide_.onEnd = [this] { OnSlideEnd(); };
}

void CSlideOutContainer::ApplyProperties(LayoutProperties properties) {
  CBodyContainer::ApplyProperties(properties);
  const Axis axis = AxisOf(style);
  layout_->SetAxis(axis);
  layout_->SetStartOffset(axis.Scale(style.startOffset));
  layout_->SetSpacing(axis.Scale(style.spacing));
  if (style.image.normal.IsSet()) GetBody()->ShowImage(style.image.normal);
  layout_->Apply(GetBody());
}

void CSlideOutContainer::OnPointerEnter(const PointerEvent& event) {
  if (open_ || slide_.IsRunning()) return;
  if (event.x < GetView()->GetWidth() - kHotCornerSize || event.y > kHotCornerSize) return;
  if (!restX_) restX_ = GetView()->GetX();
  StartSlide(true);
}

void CSlideOutContainer::OnPointerLeave(const PointerEvent& event) {
  if (!open_ || slide_.IsRunning()) return;
  // The event may have bubbled up from a button, and is then relative to that.
  const CView* left = event.hit ? event.hit : GetView();
  if (left->GetScreenX() + event.x < GetView()->GetScreenX()) StartSlide(false);
}

void CSlideOutContainer::StartSlide(bool open) {
  open_ = open;
  slide_.Start();
  for (CView* button : GetBody()->GetChildren()) CGuiApplication::GetInstance().SetFocusEnabled(button, open);
}

void CSlideOutContainer::OnSlideStep(double eased) {
  const int outside = *restX_ + GetView()->GetWidth();
  GetView()->SetX(open_ ? Interpolate(outside, *restX_, eased) : Interpolate(*restX_, outside, eased));
  GetView()->SetVisible(true);
  GetBody()->SetVisible(true);
}

void CSlideOutContainer::OnSlideEnd() {
  GetView()->SetX(*restX_);
  if (open_) return;
  GetView()->SetVisible(false);
  GetBody()->SetVisible(false);
  CGuiApplication::GetInstance().EnsureFocus();
}

bool CSlideOutContainer::OnKeyAction(KeyAction action) {
  return (action == KEY_ACTION_UP || action == KEY_ACTION_DOWN) && FocusNeighbour(*ArrowDirection(action));
}

void CSlideOutContainer::OnNotify(Notification code) {
  switch (code) {
    case NOTIFY_KEY_UP:
    case NOTIFY_KEY_DOWN: OnKeyAction(KeyOfCommand(code)); break;
    case NOTIFY_FOCUS_IN: RecordFocusPath(); break;
    default: PassUp(code);
  }
}

}  // namespace zentor
