/*
 * Works out what an item shows from its callbacks, its own fields and the engine's question behind
 * it. ComputeItemValue and BuildItemValueRecord let a callback win over everything else, and their
 * results have to fit together: a one-of's value is an index into the option list that its record
 * holds, and an unreadable number or string gets a text as its value and text limits as its
 * record. Computing a value is not always a plain read, since FallbackOption may store an option
 * in the engine.
 */
#include "frontend/item_values.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "data/string_ids.h"
#include "efi/tables.h"
#include "engine/ifr/conditions.h"
#include "engine/ifr/question.h"
#include "engine/question_values.h"
#include "engine/value_cache.h"
#include "include/string_lookup.h"
#include "platform/board/board_services.h"

namespace zentor {
namespace {

// `width` is in bytes, and the clamp keeps the shift below 64 even for width 0. Example: 0xFB with
// width 1 has 56 unused bits; shifted up, its sign bit becomes bit 63, and the signed shift back
// fills with it, giving -5 as 0xFFFFFFFFFFFFFFFB.
uint64_t SignExtend(uint64_t value, size_t width) {
  const size_t unusedBits = 64 - 8 * std::clamp<size_t>(width, 1, 8);
  return static_cast<uint64_t>(static_cast<int64_t>(value << unusedBits) >> unusedBits);
}

// The engine keeps numbers zero-extended, whatever their sign.
uint64_t AsShown(const ControlRecord& numeric, uint64_t value) {
  if (GetQuestionDisplay(numeric.question) != efi::IfrDisplay::kSigned) return value;
  return SignExtend(value, GetQuestionValueWidth(numeric.question));
}

size_t FallbackOption(const ControlRecord& control, std::span<const ControlOption> options) {
  if (!control.standardDefault.empty()) {
    if (const auto index = FindOptionIndex(options, LoadLittleEndian(control.standardDefault))) return *index;
  }
  // The smallest by value, not the first listed: with the values 3, 1, 2 it stores 1 and returns
  // index 1. The list must not be empty, or there is no element to read; ChosenOption rules that
  // out beforehand.
  const auto smallest = std::min_element(options.begin(), options.end(),
                                         [](const auto& a, const auto& b) { return a.value < b.value; });
  efi::IgnoreError(SetControlNumber(control, smallest->value));
  return smallest - options.begin();
}

size_t ChosenOption(const ControlRecord& control) {
  // These lists are commands, and always rest on their empty first entry.
  if (control.variable == kDeleteBootOptionVariable || control.variable == kDeleteDriverOptionVariable)
    return 0;
  // The same call fills the list in OptionTexts, so an index found here names the same row there.
  const std::vector<ControlOption> options = GetControlOptions(control).options;
  if (options.empty()) return 0;
  // Its box says that it cannot be read; a fallback would show, and store, a default as the value.
  const uint64_t value = GetControlNumber(control);
  if (IsUnreadableVariable(control.variable)) return 0;
  if (const auto index = FindOptionIndex(options, value)) return *index;
  // These two rest on the first entry without going on to FallbackOption, which could store
  // another option as their value.
  if (control.variable == kBootOrderVariable || control.variable == kDriverOrderVariable) return 0;
  // The stored choice may be one that a condition which could not be evaluated hides: the box shows it.
  if (FindUndeterminedOption(control, value)) return 0;
  return FallbackOption(control, options);
}

// A date or a time is read where its form keeps it: the clock, the wake-up timer or a variable.
GuiValue DateTimeValue(const ControlRecord& control) {
  efi::Time time{};
  if (Failed(ReadDateTimeQuestion(control, time))) return GetHiiString(StringId::kValueUnreadable);
  return time;
}

bool IsUnreadableDateTime(const ControlRecord& control) {
  if (control.type != ControlType::kDate && control.type != ControlType::kTime) return false;
  efi::Time time{};
  return Failed(ReadDateTimeQuestion(control, time));
}

GuiValue ControlValue(const ControlRecord& control) {
  // A drop-down says it in its box, through its option list.
  if (control.type != ControlType::kOneOf && IsUnreadableQuestion(control))
    return GetHiiString(StringId::kValueUnreadable);
  switch (control.type) {
    case ControlType::kText:
      return GetHiiString(control.formSet, control.question.as<efi::IfrText>().secondText);
    case ControlType::kDate:
    case ControlType::kTime: return DateTimeValue(control);
    case ControlType::kOneOf: return ChosenOption(control);
    case ControlType::kNumeric: return AsShown(control, GetControlNumber(control));
    case ControlType::kCheckBox:
    case ControlType::kMarkedCheckBox: return GetControlNumber(control);
    case ControlType::kString: return GetControlText(control);
    // The graphical pages have no editor for an ordered list, and only show it.
    case ControlType::kOrderedList: return GetOrderText(control, GetControlValue(control));
    default: return {};
  }
}

GuiOptionList OptionTexts(const ControlRecord& control) {
  const ControlOptions options = GetControlOptions(control);
  GuiOptionList list;
  for (const ControlOption& option : options.options) {
    list.options.push_back(GetHiiString(options.strings, option.textId));
  }
  // Goes with ChosenOption, which returns 0 in both cases below: that 0 names no choice, and the
  // fixed text says what the box holds.
  if (IsUnreadableVariable(control.variable)) {
    list.fixedText = GetHiiString(StringId::kValueUnreadable);
  } else if (const uint64_t value = GetControlNumber(control); !FindOptionIndex(options.options, value)) {
    if (const auto hidden = FindUndeterminedOption(control, value))
      list.fixedText = GetHiiString(options.strings, hidden->textId);
  }
  return list;
}

GuiNumberDisplay NumberDisplay(const Opcode& question) {
  switch (GetQuestionDisplay(question)) {
    case efi::IfrDisplay::kSigned: return GuiNumberDisplay::kSignedDecimal;
    case efi::IfrDisplay::kHex: return GuiNumberDisplay::kHexadecimal;
    default: return GuiNumberDisplay::kUnsignedDecimal;
  }
}

GuiValueRecord ControlValueRecord(const ControlRecord& control) {
  const Opcode& question = control.question;
  const bool isBox = control.type == ControlType::kNumeric || control.type == ControlType::kString;
  // A box with room for no character only shows what it holds.
  if (isBox && IsUnreadableQuestion(control)) return GuiTextLimits{};
  switch (control.type) {
    case ControlType::kOneOf: return OptionTexts(control);
    case ControlType::kNumeric:
      // The limits go through the same sign extension as the value, or the two could not be
      // compared: a one-byte signed minimum of 0xF6 becomes -10.
      return GuiNumericLimits{.minimum = AsShown(control, GetQuestionMinimum(question)),
                              .maximum = AsShown(control, GetQuestionMaximum(question)),
                              .step = GetQuestionStep(question),
                              .display = NumberDisplay(question)};
    case ControlType::kString:
      return GuiTextLimits{.minLength = static_cast<uint16_t>(GetQuestionMinimum(question)),
                           .maxLength = static_cast<uint16_t>(GetQuestionMaximum(question))};
    default: return {};
  }
}

}  // namespace

std::u16string GetOrderText(const ControlRecord& control, ByteSpan order) {
  const ControlOptions options = GetControlOptions(control);
  const size_t width = GetOptionValueSize(control);
  std::u16string text;
  // Stops at the first value that is no option, and leaves out a last entry shorter than `width`.
  // Example: one-byte entries 2, 1, 0, with option 1 named A, option 2 named B and no option 0,
  // give "B, A".
  for (ByteReader in(order); width != 0 && in.remaining() >= width;) {
    const auto index = FindOptionIndex(options.options, LoadLittleEndian(in.Bytes(width)));
    if (!index) break;
    text += (text.empty() ? u"" : u", ") + GetHiiString(options.strings, options.options[*index].textId);
  }
  return text;
}

std::u16string GetControlPrompt(const ControlRecord& control) {
  return GetHiiString(control.formSet, control.question.as<efi::IfrStatement>().prompt);
}

GuiValue ComputeItemValue(const SetupItemData& item) {
  if (item.on.value) return item.on.value(item);
  if (item.value.HasValue()) return item.value;
  // The three control kinds read through item.control, so an item of these kinds must have one.
  switch (item.kind) {
    case ItemKind::kControlPrompt: return GetControlPrompt(*item.control);
    case ItemKind::kControlValue: return ControlValue(*item.control);
    case ItemKind::kControlReadout:
      return GetMemoryTimingText(GetQuestionPromptId(item.control->question),
                                 static_cast<TimingColumn>(item.argument));
    default: return item.text != StringId{} ? GetHiiString(item.text) : GuiValue();
  }
}

// Mirrors the order in ComputeItemValue: a callback or a value of the item's own is shown in place
// of the question, so a failed read does not count then. A one-of is left out because its value is
// an index even when it cannot be read.
bool ShowsUnreadableValue(const SetupItemData& item) {
  return item.kind == ItemKind::kControlValue && !item.on.value && !item.value.HasValue() && item.control &&
         item.control->type != ControlType::kOneOf &&
         (IsUnreadableQuestion(*item.control) || IsUnreadableDateTime(*item.control));
}

GuiValueRecord BuildItemValueRecord(const SetupItemData& item) {
  if (item.on.record) return item.on.record(item);
  return item.kind == ItemKind::kControlValue ? ControlValueRecord(*item.control) : item.record;
}

DisplayState GetItemDisplayState(const SetupItemData& item) {
  if (!item.control) return item.displayState;
  switch (GetControlConditionState(*item.control)) {
    case ConditionState::kSuppressed: return DisplayState::kHidden;
    case ConditionState::kGrayedOut: return DisplayState::kDisabled;
    default:
      // A read-only question disables its row if no condition has hidden or grayed it already, but
      // has no effect on kLocal items.
      return item.kind != ItemKind::kLocal && item.control->readOnly ? DisplayState::kDisabled
                                                                     : DisplayState::kNormal;
  }
}

}  // namespace zentor
