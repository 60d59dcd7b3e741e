// The post manager's selection list in its text-mode form.
#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "engine/post_state.h"
#include "include/post_boxes.h"
#include "include/string_lookup.h"
#include "textui/popup_list_box.h"

namespace zentor {
namespace {

// An item's callback may change the caller's array, so the popup is built from it again after each one.
class SelectionList {
 public:
  SelectionList(efi::HiiHandle strings, uint16_t titleId, uint16_t helpId, std::span<SelectionListItem> items,
                uint16_t& selected)
      : strings_(strings), titleId_(titleId), helpId_(helpId), items_(items), selected_(selected) {}

  Status Run() {
    if (!Open()) return EFI_UNSUPPORTED;
    if (!SelectCallersItem()) {
      popup_->Select(0);
      if (!popup_->IsSelectable(0)) popup_->MoveSelection(1);
    }
    std::optional<Status> result;
    while (!result) {
      IgnoreError(popup_->Draw());
      FlushScreenBuffer();
      if (input_.Next()) result = HandleInput();
    }
    return *result;
  }

 private:
  // False when there is nothing to list.
  bool Open() {
    popup_.reset();
    origins_.clear();
    for (SelectionListItem& item : items_) {
      if (IsListed(item) && item.stringId == kHiddenItemId) item.state = SelectionItemState::kHotKeyOnly;
    }
    SelectionListDescription description{.strings = strings_, .titleId = titleId_, .helpId = helpId_};
    for (const bool listed : {true, false}) {
      for (uint16_t i = 0; i < items_.size(); ++i) {
        if (IsListed(items_[i]) != listed) continue;
        description.items.push_back(items_[i]);
        origins_.push_back(i);
      }
      if (origins_.empty()) return false;
    }
    popup_.emplace().InitializeFromList(std::move(description));
    popup_->SetCallback([this](UiObject&, const ControlCallbackData* data) {
      if (data) chosen_ = data->selection;
    });
    return true;
  }

  // False when that item cannot be selected; the selection is then at, or near, its place.
  bool SelectCallersItem() {
    const auto place =
        static_cast<int>(std::find(origins_.begin(), origins_.end(), selected_) - origins_.begin());
    popup_->Select(place);
    return popup_->IsSelectable(place);
  }

  bool IsCancelKey() const {
    bool hasExitKeys = false;
    for (const SelectionListItem& item : items_) {
      if (item.state != SelectionItemState::kExitKey) continue;
      if (input_.Matches(item.hotKey)) return true;
      hasExitKeys = true;
    }
    return !hasExitKeys && (input_.Meaning() == KEY_ACTION_ESC || IsClickOutside());
  }

  // Only over the graphical setup is there a pointer.
  bool IsClickOutside() const {
    return gPostStatus == PostStatus::kGraphicalSetup && popup_->IsClickOutside(input_);
  }

  // The list's result, once it has one.
  std::optional<Status> HandleInput() {
    chosen_.reset();
    IgnoreError(popup_->HandleAction(input_));
    selected_ = origins_[popup_->selection()];
    if (chosen_) return RunItem(*chosen_);
    if (IsCancelKey()) return EFI_ABORTED;
    return std::nullopt;
  }

  std::optional<Status> RunItem(uint16_t place) {
    const SelectionListItem& item = items_[origins_[place]];
    if (!item.callback) {
      selected_ = origins_[place];
      return EFI_SUCCESS;
    }
    IgnoreError(item.callback(item.context, &*popup_, &place, &input_));

    // The callback may have moved the caller's selection anywhere.
    if (selected_ >= items_.size()) return EFI_INVALID_PARAMETER;
    const SelectionListItem& highlighted = items_[selected_];
    if (!Open() || (!IsListed(highlighted) && !highlighted.callback)) return EFI_SUCCESS;
    if (!SelectCallersItem()) popup_->MoveSelection(1);
    return std::nullopt;
  }

  efi::HiiHandle strings_;
  uint16_t titleId_;
  uint16_t helpId_;
  std::span<SelectionListItem> items_;
  uint16_t& selected_;  // an index of items_

  ActionSource input_;
  std::optional<PopupListBox> popup_;
  std::vector<uint16_t> origins_;   // for each place in the popup, the index in items_
  std::optional<uint16_t> chosen_;  // a place in the popup
};

}  // namespace

Status ShowSelectionList(efi::HiiHandle strings, uint16_t titleId, uint16_t helpId, SelectionListItem* items,
                         uint16_t count, uint16_t* selected) {
  if (!items || !selected) return EFI_INVALID_PARAMETER;
  return SelectionList(strings ? strings : kOwnHiiHandle, titleId, helpId, {items, count}, *selected).Run();
}

}  // namespace zentor
