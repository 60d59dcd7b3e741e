#include "textui/setup/ui_page.h"

#include <algorithm>

#include "data/string_ids.h"
#include "engine/ifr/conditions.h"
#include "engine/ifr/form_set_updates.h"
#include "engine/page_history.h"
#include "engine/setup_data.h"
#include "include/string_lookup.h"
#include "textui/memo_control.h"
#include "textui/setup/frame_content.h"
#include "textui/setup/ui_application.h"

namespace zentor {

UiPage::UiPage(const PageRecord& record, UiApplication& application)
    : header_(record), application_(application) {
  FrameLayoutTable layout = gScreenLayout.frames;
  std::sort(layout.begin(), layout.end(), [](const auto& a, const auto& b) { return a.type < b.type; });
  for (const FrameDescriptor& descriptor : layout) {
    IgnoreError(FillFrame(*frames_.emplace_back(std::make_unique<UiFrame>(descriptor, record.number)), record,
                          application));
  }
  if (header_.bannerId != 0) {
    SetFrameText(FrameType::kTitle, header_.formSet, header_.bannerId);
  } else {
    SetFrameText(FrameType::kTitle, kOwnHiiHandle, gSetupDataBlob.startup.bannerId);
  }
  SetFrameText(FrameType::kKeyHelp, kOwnHiiHandle, static_cast<uint16_t>(StringId::kTextSetupKeys));
}

// Both layouts have one frame of each type that holds anything.
UiFrame& UiPage::frame(FrameType type) const { return *frames_[static_cast<size_t>(type)]; }

bool UiPage::HasActiveControl() const {
  return std::any_of(frames_.begin(), frames_.end(),
                     [](const auto& frame) { return frame->HasActiveControl(); });
}

void UiPage::FocusQuestion(uint16_t questionId) {
  UiFrame& area = frame(FrameType::kControls);
  for (size_t index = 0; index < area.controls().size(); ++index) {
    if (area.controls()[index]->record.questionId == questionId && area.JumpTo(index)) return;
  }
}

void UiPage::SetFrameText(FrameType type, efi::HiiHandle strings, uint16_t id) {
  static_cast<MemoControl&>(*frame(type).controls().front()).SetString(strings, id);
}

void UiPage::ShowFocusedHelp() {
  const UiControl* control = frame(FrameType::kControls).FocusedControl();
  SetFrameText(FrameType::kHelp, control ? control->record.formSet : kOwnHiiHandle,
               control ? control->record.helpId : 0);
}

// The controls come first, because drawing them may move the focus that the help follows.
Status UiPage::Draw() {
  for (const auto& frame : frames_) {
    IgnoreError(frame->Draw());
    if (frame->descriptor().type != FrameType::kControls) continue;
    if (frame->HasActiveControl()) break;
    ShowFocusedHelp();
  }
  return EFI_SUCCESS;
}

Status UiPage::GoBack() {
  const std::optional<PageNumber> cameFrom = FindPageInHistory(header_.number);
  if (header_.parent == kRootPage) {
    if (cameFrom) application_.SwitchToPage(*cameFrom);
    return cameFrom ? EFI_SUCCESS : EFI_NOT_FOUND;
  }
  if (header_.parent == header_.number) return EFI_UNSUPPORTED;
  if (const PageRecord* record = GetPageRecord(header_.number); record && ShowInconsistencyError(*record))
    return EFI_SUCCESS;
  frame(FrameType::kControls).ReturnToTop();
  application_.SwitchToPage(cameFrom.value_or(header_.parent));
  return EFI_SUCCESS;
}

Status UiPage::OfferToFrames(ActionData& action) {
  for (const auto& frame : frames_) {
    if (frame->HandleAction(action) == EFI_SUCCESS) return EFI_SUCCESS;
    if (frame->HasActiveControl()) return EFI_UNSUPPORTED;
  }
  if (header_.modal) {
    if (action.type == ActionType::kKey) action.Clear();
    return EFI_UNSUPPORTED;
  }
  return action.Meaning() == KEY_ACTION_ESC ? GoBack() : EFI_UNSUPPORTED;
}

Status UiPage::HandleAction(ActionData& action) {
  const Status status = OfferToFrames(action);
  if (status == EFI_SUCCESS) PushPageHistory(header_.number, application_.currentPageNumber());
  if (HasActiveControl()) return status;
  if (FormSetUpdatesPending()) {
    ApplyFormSetUpdates();
    application_.RebuildAllPages();
  }
  RefreshSignalledControls();
  return status;
}

}  // namespace zentor
