#include "gui/controls/level_bar.h"

#include <algorithm>
#include <utility>

#include "gui/controls/control_text.h"

namespace zentor {
namespace {

constexpr int kRim = 1;
constexpr uint64_t kFullPercent = 100;
constexpr Argb kBarColor = 0xFFF08040;

}  // namespace

CLevelBar::CLevelBar(CView* parent) : CControl(parent), bar_(GetInnerView()->CreateChild()) {
  bar_->SetPosition(kRim, kRim);
  GetView()->SetBackgroundColor(kWhite);
}

void CLevelBar::OnWidthChanged() {
  CControl::OnWidthChanged();
  ShowLevel();
}

void CLevelBar::OnHeightChanged() {
  CControl::OnHeightChanged();
  bar_->SetHeight(GetInnerView()->GetHeight() - 2 * kRim);
}

void CLevelBar::ApplyProperties(LayoutProperties properties) {
  CControl::ApplyProperties(properties);
  SetBackgroundIfGiven(*bar_, style.background.normal);
}

void CLevelBar::SetBoundData(GuiValue value) {
  CControl::SetBoundData(std::move(value));
  if (!GetBoundData().HasValue()) return;
  bar_->SetBackgroundColor(kBarColor);
  ShowLevel();
}

void CLevelBar::ShowLevel() {
  const auto* range = GetValueRecord<GuiLevelRange>();
  const uint64_t maximum = range && range->maximum != 0 ? range->maximum : kFullPercent;
  const uint64_t percent = std::min(GetBoundData().Number(), maximum) * kFullPercent / maximum;
  const uint64_t room = std::max(GetView()->GetWidth() - 2 * kRim, 0);
  bar_->SetWidth(static_cast<int>(room * percent / kFullPercent));
}

void CLevelBar::SetState(DisplayState state) {
  CControl::SetState(state);
  if (state == DisplayState::kDisabled) SetBackgroundIfGiven(*bar_, style.background.disabled);
}

}  // namespace zentor
