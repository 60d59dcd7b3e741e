#include "textui/setup/menu_bar_control.h"

#include <algorithm>

#include "include/string_lookup.h"
#include "textui/text_drawing.h"
#include "textui/text_layout.h"

namespace zentor {
namespace {

constexpr uint8_t kBarColors = kLightGreyText | kBlueBackground;
constexpr uint8_t kSelectedColors = kBlueText | kLightGreyBackground;
constexpr int kArrowColumns = 2;
constexpr int kTitlePadding = 2;

bool IsMenuPage(const PageHeader& page) {
  return page.IsPresent() && page.number != kRootPage && page.parent == kRootPage && !page.hiddenFromMenu;
}

bool IsInGroup(const PageHeader& page, const PageGroupRecord& group) {
  return page.formId == group.formId && (!group.handle || page.formSet == group.handle) &&
         page.pageGroup < gPageGroupList.size() && gPageGroupList[page.pageGroup].guid == group.formSet;
}

PageNumber TopLevelPageOf(PageNumber number) {
  for (size_t steps = 0; steps < gPageList.size(); ++steps) {
    const PageRecord* page = GetPageRecord(number);
    if (!page || page->parent == kRootPage) break;
    number = page->parent;
  }
  return number;
}

}  // namespace

Status MenuBarControl::Initialize(const ControlRecord& control) {
  if (const Status status = UiControl::Initialize(control); Failed(status)) return status;
  const PageNumber topLevel = TopLevelPageOf(record.page);
  onSubPage_ = topLevel != record.page;
  items_.clear();
  if (pageGroups_.empty()) AddItems(nullptr);
  for (const PageGroupRecord& group : pageGroups_) AddItems(&group);
  const auto own = std::find_if(items_.begin(), items_.end(),
                                [&](const PageHeader& item) { return item.number == topLevel; });
  selected_ = own == items_.end() ? 0 : own - items_.begin();
  return EFI_SUCCESS;
}

void MenuBarControl::AddItems(const PageGroupRecord* group) {
  for (const auto& page : gPageList) {
    if (IsMenuPage(*page) && (!group || IsInGroup(*page, *group))) items_.push_back(*page);
  }
}

void MenuBarControl::SetDimensions(int width, int height) {
  UiControl::SetDimensions(width - gScreenLayout.controlMargin, height);
}

std::u16string MenuBarControl::PaddedTitle(size_t item) const {
  const std::u16string title = GetHiiString(items_[item].formSet, items_[item].titleId);
  return u" " + Ellipsize(title, bounds.width - kArrowColumns - kTitlePadding) + u" ";
}

MenuBarControl::Screen MenuBarControl::ScreenOfSelection() const {
  Screen screen;
  for (int used = 0; screen.end < items_.size(); ++screen.end) {
    const int columns = TextColumns(PaddedTitle(screen.end));
    if (screen.end > screen.first && used + columns >= bounds.width - kArrowColumns) {
      if (screen.end > selected_) break;
      screen.first = screen.end;
      used = 0;
    }
    used += columns;
  }
  return screen;
}

Status MenuBarControl::Draw() {
  DrawRepeated(bounds.column, bounds.row, u' ', bounds.width, kBarColors);
  const Screen screen = ScreenOfSelection();
  int column = bounds.column + 1;
  for (size_t item = screen.first; item < screen.end; ++item) {
    const std::u16string title = PaddedTitle(item);
    if (item == selected_ || !onSubPage_) {
      DrawString(column, bounds.row, title, item == selected_ ? kSelectedColors : kBarColors);
    }
    column += TextColumns(title);
  }
  if (!onSubPage_ && screen.first > 0) DrawRepeated(bounds.column, bounds.row, kLeftTriangle, 1, kBarColors);
  if (!onSubPage_ && screen.end < items_.size())
    DrawRepeated(ScreenColumns() - 1, bounds.row, kRightTriangle, 1, kBarColors);
  MarkOwnRowsDirty();
  return EFI_SUCCESS;
}

Status MenuBarControl::HandleAction(ActionData& action) {
  const KeyAction meaning = action.Meaning();
  if (action.type != ActionType::kKey || IsModalPage(record.page) || items_.empty()) return EFI_UNSUPPORTED;
  if (meaning != KEY_ACTION_LEFT && meaning != KEY_ACTION_RIGHT) return EFI_UNSUPPORTED;
  if (onSubPage_) return EFI_SUCCESS;
  const size_t step = meaning == KEY_ACTION_RIGHT ? 1 : items_.size() - 1;
  const ControlCallbackData data{.targetPage = items_[(selected_ + step) % items_.size()].number};
  Notify(&data);
  return EFI_SUCCESS;
}

}  // namespace zentor
