#include "gui/control.h"

#include <utility>

#include "gui/application.h"
#include "gui/image_element.h"
#include "gui/key_commands.h"

namespace zentor {
namespace {

constexpr int kControlFrameInset = 3;
constexpr uint32_t kScrollMilliseconds = 100;

int ScrollDistance(const CView* item, const CView* visibleArea, int margin, ScrollAxis axis,
                   ScrollEdge edge) {
  const GuiRect from = item->GetBounds();
  const GuiRect to = visibleArea->GetBounds().Grown(-margin);
  if (axis == ScrollAxis::kY)
    return edge == ScrollEdge::kLeading ? to.top - from.top : to.bottom - from.bottom;
  return edge == ScrollEdge::kLeading ? to.left - from.left : to.right - from.right;
}

CFocusChain& FocusChain() { return CGuiApplication::GetInstance().GetFocusChain(); }

}  // namespace

CControl::CControl(CView* parent) : CWidget(parent) {
  innerMarginX = 0;
  innerMarginY = 0;
  fillColor = 0;
  borderColor = 0;
  cornerRadius = 0;
  frameInset = kControlFrameInset;
  GetInnerView()->SetPosition(0, 0);
  CView* view = GetView();
  view->SetHitTestable(true);
  view->SetDrawFrameFill(false);
  view->SetDrawBorder(false);
  moveAnimation_.duration = kScrollMilliseconds;
  moveAnimation_.easing = EaseInCubic;
}

void CControl::OnPointerEnter(const PointerEvent&) {
  if (std::exchange(hovered, true)) return;
  GetView()->NotifyAncestors(NOTIFY_POINTER_ENTER);
  if (IsInteractive()) ShowPointerImage(POINTER_IMAGE_HAND);
}

void CControl::OnPointerLeave(const PointerEvent&) {
  hovered = false;
  GetView()->NotifyAncestors(NOTIFY_POINTER_LEAVE);
  if (IsInteractive()) ShowPointerImage(POINTER_IMAGE_ARROW);
}

void CControl::OnFocusIn() {
  focused = true;
  gFocusReportView = GetView();
  GetView()->NotifyAncestors(NOTIFY_FOCUS_IN);
}

void CControl::OnFocusOut() {
  focused = false;
  GetView()->NotifyAncestors(NOTIFY_FOCUS_OUT);
}

bool CControl::OnKeyAction(KeyAction action) {
  const std::optional<Notification> command = KeyCommandOf(action);
  if (command) GetView()->NotifyAncestors(*command);
  return command.has_value();
}

void CControl::OnNotify(Notification code) {
  if (code == NOTIFY_SCROLL_TO_FOCUS || code == NOTIFY_FOCUS_IN || code == NOTIFY_FOCUS_OUT)
    GetView()->NotifyAncestors(code);
}

VisualState CControl::GetVisualState() const {
  if (displayState_ == DisplayState::kDisabled) return VisualState::kDisabled;
  if (hovered) return focused ? VisualState::kHoveredFocused : VisualState::kHovered;
  return focused ? VisualState::kFocused : VisualState::kNormal;
}

void CControl::UpdateStateVisuals() {
  const VisualState state = GetVisualState();
  if (style.border[state]) SetBorderColor(style.border[state]);
  if (style.fill[state]) SetFillColor(style.fill[state]);
}

void CControl::SetState(DisplayState state) {
  displayState_ = state;
  GetView()->SetVisible(state != DisplayState::kHidden);
  GetView()->SetEnabled(IsEnabled());
}

void CControl::UpdateFocusRegistration() {
  if (GetView()->GetFocusable()) CGuiApplication::GetInstance().SetFocusEnabled(GetView(), IsEnabled());
}

void CControl::SetOwnerCallback(std::function<void(ControlEvent&)> callback) {
  reportsToOwner_ = true;
  eventCallback_ = [callback = std::move(callback)](SetupItemData*, ControlEvent& event) { callback(event); };
}

bool CControl::IsBound() const { return eventCallback_ && (callbackContext_ || reportsToOwner_); }
bool CControl::IsInteractive() const { return IsBound() && GetView()->GetFocusable(); }

ControlEvent CControl::FireEvent(ControlEvent event) {
  // The item behind a removed control may be gone already.
  if (!eventCallback_ || GetView()->IsRemoved()) return event;
  const auto pin = GetView()->Pin();
  const EventCallback callback = eventCallback_;  // it may bind the control anew
  callback(callbackContext_, event);
  return event;
}

char16_t CControl::GetLastKeyChar() { return CGuiApplication::GetInstance().keyRecord.character; }
uint16_t CControl::GetLastKeyScanCode() { return CGuiApplication::GetInstance().keyRecord.scanCode; }

const KeyActionRecord* CControl::GetKeyData(bool extended) {
  const CGuiApplication& application = CGuiApplication::GetInstance();
  return extended && !application.HasExtendedKeyData() ? nullptr : &application.keyRecord;
}

CView* CControl::FocusChainFind(FocusQuery query) { return FocusChain().Find(query); }
void CControl::FocusChainReorder(std::span<CView* const> views) { FocusChain().ReorderRun(views); }
void CControl::FocusChainInsertAfter(CView* anchor, std::span<CView* const> views) {
  FocusChain().InsertAfter(anchor, views);
}
void CControl::FocusChainRemoveRun(std::span<CView* const> views) { FocusChain().RemoveRun(views); }

void CControl::ScrollChildIntoView(CView* moved, const CView* item, const CView* visibleArea, int margin,
                                   ScrollAxis axis, ScrollEdge edge) {
  const int from = axis == ScrollAxis::kY ? moved->GetY() : moved->GetX();
  const int to = from + ScrollDistance(item, visibleArea, margin, axis, edge);
  moveAnimation_.onStep = [target = WeakView(moved), axis, from, to](double eased) {
    if (!target) return;
    const int position = Interpolate(from, to, eased);
    axis == ScrollAxis::kY ? target->SetY(position) : target->SetX(position);
  };
  moveAnimation_.Start();
}

void CControl::ScrollChildIntoViewNow(CView* moved, const CView* item, const CView* visibleArea, int margin,
                                      ScrollEdge edge) {
  StopScrolling();
  moved->SetY(moved->GetY() + ScrollDistance(item, visibleArea, margin, ScrollAxis::kY, edge));
}

}  // namespace zentor
