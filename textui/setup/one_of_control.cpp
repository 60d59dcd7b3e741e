/*
 * Shows a one-choice question as bracketed text and turns keys or a popup's answer into a new
 * value. Drawing, measuring, stepping and opening the popup all begin with ReadOptions, which
 * refreshes the offered options and the selected index that the rest relies on. Plain questions go
 * through Choose to WriteBack, while entries of an order variable only report the neighbouring
 * entry's value. While the popup exists it receives the input, and its callback leaves the answer
 * in members that PassToPopup reads afterwards.
 */
#include "textui/setup/one_of_control.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "engine/question_values.h"
#include "engine/value_cache.h"
#include "include/boot_options.h"
#include "textui/action_data.h"
#include "textui/text_drawing.h"
#include "textui/text_layout.h"

namespace zentor {
namespace {

constexpr int kFreeBesidePopup = 5;
constexpr size_t kLegacyGroupHeaderSize = 6;

// The entry before (+) or after (-) the question's own in its order, which it swaps places with.
uint16_t AdjacentOrderValue(const ControlRecord& control, bool plus) {
  const Bytes order = GetCachedVariableCopy(control.variable);
  size_t first = 0;
  size_t end = order.size();
  if (const BootOptionRecord* group = CurrentLegacyGroup();
      group && control.variable == kLegacyOrderVariable) {
    // Within the legacy order only the current group's entries may be swapped. With a group at
    // offset 10 and three devices, the entries run from 16 up to, but not including, 22.
    first = group->legacyGroupOffset + kLegacyGroupHeaderSize;
    end = first + group->legacyDevices.size() * sizeof(uint16_t);
  }
  const auto entryAt = [&](size_t offset) { return ByteReader(order).Seek(offset).U16(); };
  const uint16_t disabled =
      control.variable == kDriverOrderVariable ? gDisabledDriverMarker : gDisabledBootMarker;
  // Clearing the lowest bit brings an odd offset back to the start of its two-byte entry, so 5
  // becomes 4.
  const size_t own = GetQuestionVarOffset(control) & ~size_t{1};
  // For the first entry at offset 0, plus wraps to a huge offset, which the test against the end
  // then rejects.
  const size_t neighbour = plus ? own - sizeof(uint16_t) : own + sizeof(uint16_t);
  // The range tests come first, so no entry is read at a neighbour outside the order. A disabled
  // entry neither moves nor gets swapped with.
  const bool movable =
      neighbour >= first && neighbour < end && entryAt(own) != disabled && entryAt(neighbour) != disabled;
  // An entry that cannot move yields its own value, which leaves the order as it is.
  return entryAt(movable ? neighbour : own);
}

}  // namespace

std::optional<size_t> OneOfControl::FindOption(std::optional<uint64_t> value) const {
  return value ? FindOptionIndex(offered_.options, *value) : std::nullopt;
}

void OneOfControl::ReadOptions() {
  offered_ = GetControlOptions(record);
  const uint64_t value = GetControlNumber(record);
  const std::optional<size_t> current = FindOption(value);
  selected_ = current.value_or(0);
  // Looked up only when no offered option matches. The selection is then index 0 as a mere
  // fallback, so ChosenText prefers this option's text.
  undetermined_ = current ? std::nullopt : FindUndeterminedOption(record, value);
  // An unreadable or undetermined question must keep what is stored, so neither reaches the
  // repair.
  if (IsUnreadable() || undetermined_) return;
  if (!current && !offered_.options.empty() && !IsOrderVariable(record.variable)) RepairValue();
}

// A value that is no option becomes the default, else the smallest option.
void OneOfControl::RepairValue() {
  const auto& options = offered_.options;
  const size_t width = GetQuestionValueWidth(record.question);
  const auto standard =
      FindOption(GetQuestionNumber(record.variable, GetQuestionVarOffset(record), width, true));
  const auto smallest =
      std::min_element(options.begin(), options.end(),
                       [](const ControlOption& a, const ControlOption& b) { return a.value < b.value; });
  // With values 4, 2 and 9 and no default among them, index 1 is selected. The caller has made
  // sure that the list is not empty, so the smallest element exists.
  selected_ = standard.value_or(smallest - options.begin());
  IgnoreError(SetControlNumber(record, options[selected_].value));
}

std::u16string OneOfControl::OptionText(size_t index) const {
  return index < offered_.options.size() ? GetHiiString(offered_.strings, offered_.options[index].textId)
                                         : u"";
}

std::u16string OneOfControl::ChosenText() const {
  return undetermined_ ? GetHiiString(offered_.strings, undetermined_->textId) : OptionText(selected_);
}

int OneOfControl::GetControlHeight(const FrameDescriptor& frame) {
  // The height depends on the chosen text, so the options are read before it is measured. A
  // one-line prompt beside a three-line value takes three rows.
  ReadOptions();
  const std::u16string shown = IsUnreadable() ? UnreadableText(true) : u"[" + ChosenText() + u"]";
  return std::max(SetupControl::GetControlHeight(frame), CountLines(shown, ValueWidth()));
}

Status OneOfControl::Draw() { return popup_ ? popup_->Draw() : SetupControl::Draw(); }

void OneOfControl::DrawContent() {
  ReadOptions();
  if (IsUnreadable()) return DrawUnreadable(true);
  DrawPrompt(Colors());
  const std::u16string text = ChosenText();
  // Blanks the value cells first, or a shorter text would leave the end of the longer one on
  // screen.
  DrawRepeated(ValueColumn(), bounds.row, u' ', ValueWidth(), attribute());
  // Two cells are kept for the brackets when the text has to fit on one row.
  DrawText(ValueColumn(), ValueWidth(),
           u"[" + (bounds.height > 1 ? text : Ellipsize(text, ValueWidth() - 2)) + u"]", Colors());
}

Status OneOfControl::OnInput(ActionData& action, KeyAction meaning) {
  if (popup_) return PassToPopup(action);
  if (meaning == KEY_ACTION_ENTER) return OpenPopup();
  return meaning == KEY_ACTION_PLUS || meaning == KEY_ACTION_MINUS ? Step(meaning == KEY_ACTION_PLUS)
                                                                   : EFI_UNSUPPORTED;
}

Status OneOfControl::Step(bool plus) {
  ReadOptions();
  const size_t count = offered_.options.size();
  if (count == 0) return EFI_UNSUPPORTED;
  if (IsOrderVariable(record.variable)) {
    // An order entry is only reported to the frame. It skips WriteBack, so no old value is saved
    // and no driver is called here.
    ReportValue(BytesOf(AdjacentOrderValue(record, plus)));
  } else {
    // Adding count - 1 steps back without going below zero: of four options, minus on index 0
    // gives 3 and plus on index 3 gives 0.
    Choose((selected_ + (plus ? 1 : count - 1)) % count);
  }
  return EFI_SUCCESS;
}

void OneOfControl::Choose(size_t index) {
  const uint64_t value = offered_.options[index].value;
  // Only the low bytes that the question stores are passed on, so a one-byte question with value 3
  // reports the single byte 03.
  IgnoreError(WriteBack(BytesOf(value).first(GetQuestionValueWidth(record.question))));
}

Status OneOfControl::OpenPopup() {
  ReadOptions();
  auto popup = std::make_unique<PopupListBox>();
  // The popup is still a local here, so a failure leaves the control closed and unchanged.
  if (offered_.options.empty() || Failed(popup->Initialize(record))) return EFI_UNSUPPORTED;
  popup->SetDimensions(std::min(popup->bounds.width, ScreenColumns() - kFreeBesidePopup),
                       popup->bounds.height);
  popup->SetTitle(std::u16string(CutToWidth(Prompt(), popup->bounds.width - 4)));
  popup->Select(static_cast<int>(selected_));
  // The callback only notes the answer. Destroying the popup here would delete the object whose
  // HandleAction is still running.
  popup->SetCallback([this](UiObject&, const ControlCallbackData* data) {
    popupClosed_ = true;
    popupChoice_ = data ? std::optional<size_t>(data->selection) : std::nullopt;
  });
  popup_ = std::move(popup);
  popupClosed_ = false;
  // Being active holds back the timed refresh in OnTick until the popup closes.
  active = true;
  // The list asks, so the keys typed behind the one that opened it were meant for the page.
  DropTypedAhead();
  return EFI_SUCCESS;
}

Status OneOfControl::PassToPopup(ActionData& action) {
  const Status status = popup_->HandleAction(action);
  // The popup goes before the choice is handled, so the handler sees the control closed. The
  // choice survives because it is kept in a member.
  if (popupClosed_) {
    popup_.reset();
    active = false;
    OnPopupClosed(popupChoice_);
  }
  return status;
}

void OneOfControl::OnPopupClosed(std::optional<size_t> choice) {
  // Confirming the option that is already selected writes nothing and calls no driver.
  if (choice && *choice != selected_ && *choice < offered_.options.size()) Choose(*choice);
}

}  // namespace zentor
