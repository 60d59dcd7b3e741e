#include "textui/setup/ui_application.h"

#include <utility>

#include "engine/key_map.h"
#include "engine/page_history.h"
#include "engine/save.h"
#include "textui/setup/click_areas.h"
#include "textui/text_drawing.h"

namespace zentor {

TextSetup* gSetupApp = nullptr;

// Nothing in the firmware calls the two retained functions; they keep the text-mode setup in its image.
[[gnu::used, gnu::retain]] UiApplication::UiApplication(PageNumber startPage,
                                                        std::vector<PageGroupRecord> pageGroups)
    : pageGroups_(std::move(pageGroups)), clickAreas_(CreateClickAreas(*this)), currentPage_(startPage) {
  gSetupApp = this;
  for (const GuiHotKey& row : kGuiHotKeyTable) {
    hotKeys_.push_back(std::make_unique<HotKey>(BoxHotKey{static_cast<uint16_t>(row.scanCode), 0, 0}));
    hotKeys_.back()->SetCallback([&row](UiObject&, const ControlCallbackData*) { row.handler(); });
  }
  RebuildAllPages();
  BuildStalePages();
  PushPageHistory(kNoPage, startPage);
}

UiApplication::~UiApplication() {
  ClearPageHistory();
  gSetupApp = nullptr;
}

UiPage* UiApplication::CurrentPage() const {
  const auto page = pages_.find(currentPage_);
  return page == pages_.end() ? nullptr : page->second.get();
}

bool UiApplication::PageHasActiveControl() const {
  return HasCurrentPage() && CurrentPage()->HasActiveControl();
}

void UiApplication::AddPage(PageNumber number) {
  const auto earlier = pages_.extract(number);
  const PageRecord* record = GetPageRecord(number);
  if (!record || !record->IsPresent()) return;
  UiPage& page = *(pages_[number] = std::make_unique<UiPage>(*record, *this));
  if (const auto focus =
          earlier ? earlier.mapped()->frame(FrameType::kControls).focusIndex() : std::nullopt) {
    page.frame(FrameType::kControls).JumpTo(*focus);
  }
}

void UiApplication::RebuildAllPages() {
  for (const auto& page : gPageList) stalePages_.insert(page->number);
}

// Never while a page is handling an action: its controls would be destroyed under it.
void UiApplication::BuildStalePages() {
  if (stalePages_.empty()) return;
  const PageNumber parent = HasCurrentPage() ? CurrentPage()->header().parent : kRootPage;
  for (const PageNumber number : std::exchange(stalePages_, {})) AddPage(number);
  if (!HasCurrentPage() && !pages_.empty())
    currentPage_ = pages_.contains(parent) ? parent : pages_.begin()->first;
  redrawAll_ = true;
}

void UiApplication::SwitchToPage(PageNumber number) {
  if (!pages_.contains(number)) return;
  currentPage_ = number;
  redrawAll_ = true;
  // Its lists may depend on what was chosen on the way there, such as a legacy device group.
  RebuildPage(number);
}

void UiApplication::OnSubmenuSelected(PageNumber target, uint16_t questionId) {
  SwitchToPage(target);
  landingQuestion_ = target == currentPage_ ? questionId : 0;
}

void UiApplication::OnMenuBarSelected(PageNumber target) {
  SwitchToPage(target);
  ClearPageHistory();
}

void UiApplication::GoBackFromPage() {
  UiPage* page = CurrentPage();
  if (!page) return;
  if (page->header().parent == kRootPage) return SetExiting(DiscardChangesAndExit());
  if (page->GoBack() == EFI_SUCCESS) PushPageHistory(page->header().number, currentPage_);
}

Status UiApplication::HandleAction(ActionData& action) {
  for (const auto& hotKey : hotKeys_) {
    if (hotKey->HandleAction(action) == EFI_SUCCESS) return EFI_SUCCESS;
  }
  for (const auto& area : clickAreas_) {
    if (area->HandleAction(action) == EFI_SUCCESS) return EFI_SUCCESS;
  }
  return action.type == ActionType::kKey && IsLockOrModifierKey(action.key) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

void UiApplication::Dispatch() {
  UiPage* page = CurrentPage();
  // Esc is a hot key too, so the page must have its turn first; so must a control that is being edited.
  const bool pageFirst =
      PageHasActiveControl() || (input_.type == ActionType::kKey && input_.Meaning() == KEY_ACTION_ESC);
  if (pageFirst) {
    if (!page || (page->HandleAction(input_) != EFI_SUCCESS && !PageHasActiveControl()))
      IgnoreError(HandleAction(input_));
  } else if (HandleAction(input_) != EFI_SUCCESS && page) {
    IgnoreError(page->HandleAction(input_));
  }
}

void UiApplication::DrawBackdrop() const {
  constexpr uint8_t kBarColors = kLightGreyText | kBlueBackground;
  constexpr uint8_t kBodyColors = kBlueText | kLightGreyBackground;
  const CellRect& controls = CurrentPage()->frame(FrameType::kControls).descriptor().bounds;
  const CellRect& keyHelp = CurrentPage()->frame(FrameType::kKeyHelp).descriptor().bounds;
  const int top = controls.row - 1;
  const int bottom = CurrentPage()->frame(FrameType::kBottom).descriptor().bounds.row - 1;
  const int divider = keyHelp.column - 1;
  for (int row = 0; row < ScreenRows(); ++row) {
    DrawRepeated(0, row, u' ', ScreenColumns(), row < top || row > bottom ? kBarColors : kBodyColors);
  }
  DrawFrame(0, top, ScreenColumns(), bottom - top + 1);
  for (int row = top + 1; row < bottom; ++row) DrawRepeated(divider, row, kVerticalLine, 1, kBodyColors);
  DrawRepeated(divider, top, u'┬', 1, kBodyColors);
  DrawRepeated(divider, bottom, u'┴', 1, kBodyColors);
  DrawSeparator(divider, keyHelp.row - 1, ScreenColumns() - divider);
  MarkAllRowsDirty();
}

[[gnu::used, gnu::retain]] void UiApplication::Step() {
  Dispatch();
  input_.Clear();
  if (!PageHasActiveControl()) BuildStalePages();
  UiPage* page = CurrentPage();
  if (!page) return;
  if (landingQuestion_ != 0) page->FocusQuestion(std::exchange(landingQuestion_, 0));
  if (!PageHasActiveControl() && std::exchange(redrawAll_, false)) DrawBackdrop();
  IgnoreError(page->Draw());
  FlushScreenBuffer();
}

}  // namespace zentor
