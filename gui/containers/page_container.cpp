#include "gui/containers/page_container.h"

#include <utility>

#include "gui/application.h"
#include "gui/main_window.h"

namespace zentor {
namespace {

constexpr uint32_t kTransitionMilliseconds = 400;
constexpr uint8_t kOpaque = 255;

enum class Reaction { kStep, kPassUp, kSwallow };
enum class Wrap { kNever, kAsOutermostPage, kAlways };

struct NavigationRules {
  Reaction up = Reaction::kSwallow;
  Reaction down = Reaction::kSwallow;
  Wrap wrap = Wrap::kAlways;
  bool passAtEnds = false;
  bool cyclesOnTab = false;
};

constexpr NavigationRules RulesOf(NavigationMode mode) {
  using enum Reaction;
  switch (mode) {
    case NavigationMode::kCycle: return {.up = kStep, .down = kStep};
    case NavigationMode::kPassAtEnds:
      return {.up = kStep, .down = kStep, .wrap = Wrap::kAsOutermostPage, .passAtEnds = true};
    case NavigationMode::kRowPassDown: return {.down = kPassUp};
    case NavigationMode::kRowPassUp: return {.up = kPassUp};
    case NavigationMode::kRowPassVertical: return {.up = kPassUp, .down = kPassUp};
    case NavigationMode::kRowConfined: return {.wrap = Wrap::kAsOutermostPage};
    default: return {.wrap = Wrap::kNever, .passAtEnds = true, .cyclesOnTab = true};
  }
}

CView* PageHost() { return CMainWindow::GetInstance().GetView(); }

}  // namespace

CPageContainer::CPageContainer(CView* parent) : CContainer(parent) {
  SetOwner(ContainerClassTag::kPage);
  transition_.duration = kTransitionMilliseconds;
  transition_.easing = EaseInCubic;
  transition_.onStep = [this](double eased) { OnAnimationStep(eased); };
  transition_.onEnd = [this] { OnAnimationEnd(); };
}

CPageContainer::~CPageContainer() {
  if (transition_.IsRunning()) gTransitionIdle = true;
}

void CPageContainer::ApplyProperties(LayoutProperties properties) {
  CContainer::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    switch (id) {
      case GUI_PROP_NAV_MODE: mode_ = value.As<NavigationMode>(); break;
      case GUI_PROP_TIMER_PERIOD:
        timer_ =
            CTimerManager::GetInstance().AddCallbackTimer([this] { GetView()->OnTimer(0); }, value.Int());
        break;
      case GUI_PROP_CLIP_CONTENT:
        GetInnerView()->SetClipChildren(true);
        GetView()->SetClipChildren(true);
        break;
      default: break;
    }
  }
}

bool CPageContainer::IsAttached() const { return GetView()->GetParent() && GetView() != PageHost(); }

void CPageContainer::OnNotify(Notification code) {
  if (!IsAttached()) return;
  if (mode_ == NavigationMode::kTransparent) return PassUp(code);

  const NavigationRules rules = RulesOf(mode_);
  switch (code) {
    case NOTIFY_KEY_LEFT:
    case NOTIFY_KEY_RIGHT:
    case NOTIFY_KEY_UP:
    case NOTIFY_KEY_DOWN: OnArrowCommand(code); break;
    case NOTIFY_KEY_TAB: rules.cyclesOnTab ? CycleFocus(FocusDirection::kForward) : PassUp(code); break;
    case NOTIFY_FOCUS_IN:
      RecordFocusPath();
      if (!rules.cyclesOnTab) GetView()->UpdateSelection();
      break;
    case NOTIFY_DROP_DOWN_CLOSED:
      GetView()->RequestRedraw();
      PassUp(code);
      break;
    default: break;
  }
}

void CPageContainer::OnArrowCommand(Notification code) {
  const NavigationRules rules = RulesOf(mode_);
  Reaction reaction = Reaction::kStep;
  if (code == NOTIFY_KEY_UP) reaction = rules.up;
  if (code == NOTIFY_KEY_DOWN) reaction = rules.down;
  if (reaction == Reaction::kPassUp) PassUp(code);
  if (reaction != Reaction::kStep) return;

  const FocusDirection direction = *ArrowDirection(KeyOfCommand(code));
  const bool outermost = GetView()->GetHandlerAncestor() == PageHost();
  if (rules.wrap == Wrap::kAlways || (rules.wrap == Wrap::kAsOutermostPage && outermost)) {
    CycleFocus(direction);
  } else if (!FocusNeighbour(direction) && rules.passAtEnds) {
    PassUp(code);
  }
}

// These are the keys that the focused control did not turn into a command, or that came without a focus.
bool CPageContainer::OnKeyAction(KeyAction action) {
  const auto focusEither = [](FocusQuery query, FocusQuery fallback) {
    return Focus(FocusChainFind(query)) || Focus(FocusChainFind(fallback));
  };
  switch (action) {
    case KEY_ACTION_LEFT:
    case KEY_ACTION_UP:
      if (focusEither(FocusQuery::kPrevious, FocusQuery::kLast)) return true;
      break;
    case KEY_ACTION_RIGHT:
    case KEY_ACTION_DOWN:
    case KEY_ACTION_TAB:
      if (focusEither(FocusQuery::kNext, FocusQuery::kFirst)) return true;
      break;
    case KEY_ACTION_HOME: CGuiApplication::GetInstance().FocusFirst(); return true;
    case KEY_ACTION_END:
      if (FocusLastAndReveal()) return true;
      break;
    default: break;
  }
  return FireEvent({.code = ControlEventOf(action)}).handled;
}

bool CPageContainer::FocusLastAndReveal() {
  const WeakView last = FocusChainFind(FocusQuery::kLastEnabled);
  if (!Focus(last)) return false;
  // A list on the way up scrolls to its end. A page would only start all this again.
  for (Ref<CView> view = last ? last->GetHandlerAncestor() : nullptr; view;
       view = view->GetHandlerAncestor()) {
    if (view->GetHandler()->IsOwnedBy(ContainerClassTag::kPage) || view->OnKey(KEY_ACTION_END)) break;
  }
  return true;
}

void CPageContainer::StartTransition() {
  if (!rest_) rest_ = Position{GetView()->GetX(), GetView()->GetY()};
  if (fadeOut) GetView()->SetVisible(true);
  transition_.Start();
  gTransitionIdle = false;
}

void CPageContainer::FinishTransition() {
  if (!transition_.IsRunning()) return;
  transition_.Stop();
  OnAnimationEnd();
}

void CPageContainer::OnAnimationStep(double eased) {
  if (fadeOut) {
    GetView()->SetAlpha(static_cast<uint8_t>((1.0 - eased) * kOpaque));
  } else {
    GetView()->SetPosition(Interpolate(rest_->x + GetView()->GetWidth(), rest_->x, eased), rest_->y);
  }
}

void CPageContainer::OnAnimationEnd() {
  if (std::exchange(fadeOut, false)) {
    GetView()->SetAlpha(kOpaque);
    GetView()->SetVisible(false);
  }
  GetView()->SetPosition(rest_->x, rest_->y);
  gTransitionIdle = true;
}

}  // namespace zentor
