/*
 * Keeps the options of a list question in their stored order and lets the user rearrange them in a
 * popup. ReadOptions sorts the offered options by the stored entries, and the popup then shows
 * that same sequence. Each move swaps two options in memory and refreshes the popup, and the
 * question itself is written once, when the popup closes.
 */
#include "textui/setup/ordered_list_control.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "engine/config_callbacks.h"
#include "engine/question_values.h"
#include "textui/text_drawing.h"
#include "textui/text_layout.h"

namespace zentor {

void OrderedListControl::ReadOptions() {
  offered_ = GetControlOptions(record);
  const size_t entrySize = GetOptionValueSize(record);
  const Bytes stored = GetControlValue(record);
  ByteReader entries(stored);
  auto& options = offered_.options;
  // Each stored entry pulls its option to the next place. Stored 3, 1 turns options 1, 2, 3 into
  // 3, 2, 1 and then 3, 1, 2. An entry that matches no remaining option takes no place, and
  // options that are not stored end up at the back.
  for (auto place = options.begin(); place != options.end() && entries.remaining() >= entrySize;) {
    const uint64_t value = LoadLittleEndian(entries.Bytes(entrySize));
    const auto option =
        std::find_if(place, options.end(), [value](const ControlOption& o) { return o.value == value; });
    if (option != options.end()) std::iter_swap(place++, option);
  }
  // The list may have shrunk since the last read, and the cursor must not point past its end.
  if (selected_ >= options.size()) selected_ = 0;
}

int OrderedListControl::GetControlHeight(const FrameDescriptor& frame) {
  ReadOptions();
  const int entries = IsUnreadable() ? 1 : static_cast<int>(offered_.options.size());
  return std::max(SetupControl::GetControlHeight(frame), entries);
}

void OrderedListControl::DrawContent() {
  ReadOptions();
  if (IsUnreadable()) return DrawUnreadable(true);
  DrawPrompt(Colors());
  // With the focus, only the cursor's row gets the focus colour. Without it, all rows look alike.
  const uint8_t otherEntries = focused ? attribute() : Colors();
  for (size_t index = 0; index < std::min<size_t>(offered_.options.size(), bounds.height); ++index) {
    DrawString(ValueColumn(), bounds.row + static_cast<int>(index),
               u"[" + Ellipsize(OptionText(index), ValueWidth() - 2) + u"]",
               index == selected_ ? Colors() : otherEntries);
  }
}

Status OrderedListControl::OnInput(ActionData& action, KeyAction meaning) {
  if (!popup_) {
    // A closed list reacts to Enter alone, since moving an entry needs the popup.
    if (meaning != KEY_ACTION_ENTER || Failed(OpenPopup())) return EFI_UNSUPPORTED;
    ShowOrderInPopup();
    return EFI_SUCCESS;
  }
  if (action.type == ActionType::kMouse && meaning == KEY_ACTION_LEFT_DOWN) return Drag(action.pointer);
  // Any other input ends the drag, so the next press must pick an entry up again.
  dragging_ = false;
  // Plus moves the entry up, towards index 0, and minus moves it down.
  if (meaning == KEY_ACTION_PLUS) return MoveEntry(-1);
  return meaning == KEY_ACTION_MINUS ? MoveEntry(1) : PassToPopup(action);
}

void OrderedListControl::ShowOrderInPopup() {
  std::vector<uint16_t> textIds;
  for (const ControlOption& option : offered_.options) textIds.push_back(option.textId);
  popup_->SetOptions(textIds);
}

Status OrderedListControl::MoveEntry(int direction) {
  const int from = popup_->selection();
  const int to = from + direction;
  // At either end nothing is swapped or redrawn.
  if (to < 0 || to >= static_cast<int>(offered_.options.size())) return EFI_NOT_FOUND;
  std::swap(offered_.options[from], offered_.options[to]);
  ShowOrderInPopup();
  // The cursor follows the moved entry, so repeated steps carry the same one along.
  popup_->Select(to);
  return popup_->Draw();
}

// A press on the cursor's row picks the entry up; further presses pull it towards the pointer.
Status OrderedListControl::Drag(const PointerEvent& pointer) {
  const bool inside = popup_->bounds.Contains(pointer.column, pointer.row);
  const int cursorRow = popup_->RowOf(popup_->selection());
  // Leaving the popup drops the entry, and a press on another row starts no drag.
  dragging_ = inside && (dragging_ || pointer.row == cursorRow);
  if (!dragging_) return EFI_UNSUPPORTED;
  // One press moves the entry by one row, so a pointer three rows below needs three of them.
  return pointer.row == cursorRow ? EFI_SUCCESS : MoveEntry(pointer.row < cursorRow ? -1 : 1);
}

void OrderedListControl::OnPopupClosed(std::optional<size_t> choice) {
  selected_ = choice.value_or(selected_);
  const bool isBootList = record.variable == kBootOrderVariable || record.variable == kLegacyOrderVariable;
  // Boot lists hold two-byte entries and are written at their exact length. Others are fitted to
  // the question's storage: three one-byte entries in an eight-byte question make eight bytes.
  const size_t entrySize = isBootList ? sizeof(uint16_t) : GetOptionValueSize(record);
  ByteWriter entries;
  for (const ControlOption& option : offered_.options) entries.Append(BytesOf(option.value).first(entrySize));
  Bytes value = entries.Take();
  if (!isBootList) value.resize(GetControlStorageWidth(record));
  // Set before WriteBack, because that is what calls the question's driver.
  gOrderedListEntryCount = record.hasCallback ? static_cast<uint16_t>(offered_.options.size()) : 0;
  IgnoreError(WriteBack(value));
}

}  // namespace zentor
