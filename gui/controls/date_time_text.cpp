#include "gui/controls/date_time_text.h"

#include "efi/tables.h"
#include "gui/controls/button.h"
#include "gui/controls/control_text.h"
#include "gui/design_space.h"
#include "gui/value_text.h"
#include "include/string_lookup.h"

namespace zentor {
namespace {

// In design-space units.
constexpr int kSmallTextSize = 12;
constexpr int kSmallestTextSize = 9;
constexpr int kLargeTextSize = 32;
constexpr int kSmallWidth = 70;
constexpr int kSmallHeight = 18;  // with room for a "y"
constexpr int kLargeWidth = 82;
constexpr int kLargeHeight = 36;
constexpr int kWeekdayGap = 2;  // kept clear before the time
constexpr int kDateDrop = 4;
constexpr int kTimeLift = 2;
constexpr int kIconSize = 18;

void Place(CTextElement* text, int x, int middleY, int width, int height) {
  text->GetView()->SetSize(ScaleX(width), ScaleY(height));
  text->GetView()->SetPosition(ScaleX(x), middleY - ScaleY(height) / 2);
}

}  // namespace

CDateTimeText::CDateTimeText(CView* parent)
    : CResponsiveControl(parent),
      iconButton_(Create<CButton>(GetInnerView())),
      date_(CreateSingleLineText(GetInnerView(), kSmallTextSize, kWhite)),
      time_(CreateSingleLineText(GetInnerView(), kLargeTextSize, kWhite)),
      weekday_(CreateSingleLineText(GetInnerView(), kSmallTextSize, kWhite)),
      timer_(CTimerManager::GetInstance().AddCallbackTimer([this] { Refresh(); }, 1)) {
  iconButton_->GetView()->SetX(ScaleX(kSmallWidth + kLargeWidth));
  iconButton_->GetView()->SetSize(ScaleX(kIconSize), ScaleY(kIconSize));
  iconButton_->SetOwnerCallback([this](ControlEvent& event) {
    if (event.code == CTRL_EVENT_ACTIVATE) Activate();
  });
  SetFocusable(true);
}

CView* CDateTimeText::GetContentView() { return date_->GetView(); }

void CDateTimeText::OnClick(const PointerEvent&) {
  if (IsEnabled()) Activate();
}

void CDateTimeText::Activate() {
  const auto alive = KeepAlive();
  if (IsInteractive()) FireEvent(CTRL_EVENT_ACTIVATE);
}

void CDateTimeText::ApplyProperties(LayoutProperties properties) {
  CControl::ApplyProperties(properties);
  for (CTextElement* text : {date_, time_, weekday_}) text->fontId = style.font;
  PlaceTexts();
  Refresh();
}

void CDateTimeText::PlaceTexts() {
  const int height = GetView()->GetHeight();
  Place(date_, 0, height / 4 + ScaleY(kDateDrop), kSmallWidth, kSmallHeight);
  Place(time_, kSmallWidth, height / 2 - ScaleY(kTimeLift), kLargeWidth + kIconSize, kLargeHeight);
  Place(weekday_, 0, height / 4 + height / 2, kSmallWidth, kSmallHeight);
}

void CDateTimeText::Refresh() {
  efi::Time now{};
  // An earlier reading would pass for the time.
  if (Failed(gRT->GetTime(&now, nullptr))) {
    date_->SetText(u"--/--/----");
    time_->SetText(u"--:--");
    return ShowWeekday({});
  }
  date_->SetText(ValueToText(now, GUI_VALUE_DATE));
  time_->SetText(TimeToText(now, GUI_VALUE_TIME_HM));
  ShowWeekday(GetWeekdayName(now));
}

// Some languages have names that are wider than the date, and those are set smaller.
void CDateTimeText::ShowWeekday(const std::u16string& name) {
  if (name == weekday_->GetText()) return;
  weekday_->SetText(name);
  for (int size = ScaleY(kSmallTextSize); size >= ScaleY(kSmallestTextSize); --size) {
    weekday_->fontSize = size;
    if (weekday_->GetTextBounds().Width() <= ScaleX(kSmallWidth - kWeekdayGap)) break;
  }
}

void CDateTimeText::SetState(DisplayState state) {
  CResponsiveControl::SetState(state);
  iconButton_->SetState(state);
}

void CDateTimeText::UpdateStateVisuals() {
  const VisualState state = hovered   ? VisualState::kHovered
                            : focused ? VisualState::kFocused
                                      : VisualState::kNormal;
  for (CTextElement* text : {date_, time_, weekday_}) SetTextColorIfGiven(*text, style.textColor[state]);

  const bool lit = state != VisualState::kNormal && style.icon.focused.IsSet();
  const ImageRef& icon = lit ? style.icon.focused : style.icon.normal;
  if (icon.IsSet()) iconButton_->GetView()->ShowImage(icon);
}

}  // namespace zentor
