// A question's prompt, limits, storage and options, read from its opcode; and private copies of a
// control for rows that are generated from a template.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/setup_tables.h"

namespace zentor {

// A TEXT with this prompt stands for a line across the page.
inline constexpr std::u16string_view kSeparatorPrompt = u":--:";

// ONE_OF, CHECKBOX, NUMERIC, PASSWORD, ACTION, RESET_BUTTON, REF, DATE, TIME, STRING or ORDERED_LIST.
bool IsQuestion(const Opcode& op);

// Each is 0 for an opcode that has no such field. A TEXT has a help id but no prompt id here.
uint16_t GetQuestionHelpId(const Opcode& op);
uint16_t GetQuestionPromptId(const Opcode& op);
uint16_t GetTitleStringId(const Opcode& op);  // Of a FORM, SUBTITLE or FORM_SET.

// A NUMERIC's limits, zero-extended; a STRING's or PASSWORD's limits in characters.
uint64_t GetQuestionMinimum(const Opcode& op);
uint64_t GetQuestionMaximum(const Opcode& op);
uint64_t GetQuestionStep(const Opcode& op);
// Unsigned for anything but a NUMERIC.
efi::IfrDisplay GetQuestionDisplay(const Opcode& op);
efi::IfrClockStorage GetQuestionClockStorage(const Opcode& op);

// In bytes; 0 for an ORDERED_LIST.
size_t GetQuestionValueWidth(const Opcode& op);
// The same, with the room of all an ordered list's containers.
size_t GetControlStorageWidth(const ControlRecord& control);
size_t GetQuestionVarOffset(const ControlRecord& control);

struct ControlOption {
  uint16_t textId = 0;
  uint64_t value = 0;
  bool isDefault = false;
};

struct ControlOptions {
  efi::HiiHandle strings = nullptr;  // The package list that the text ids belong to.
  std::vector<ControlOption> options;
};

// The options of a ONE_OF or ORDERED_LIST that are not suppressed just now; "Disabled" and "Enabled"
// for a CHECKBOX.
ControlOptions GetControlOptions(const ControlRecord& control);
// Of the first such option, in bytes; 0 when there is none.
size_t GetOptionValueSize(const ControlRecord& control);
// The option with this value when it is left out only because a condition over it could not be evaluated.
std::optional<ControlOption> FindUndeterminedOption(const ControlRecord& control, uint64_t value);
// Where the option with this value stands in `options`.
std::optional<size_t> FindOptionIndex(std::span<const ControlOption> options, uint64_t value);

// The value that the innermost SUPPRESS_IF around `statement` first compares a question with.
inline constexpr uint16_t kNoSuppressIfValue = 0xFFFF;
uint16_t GetSuppressIfValue(const Opcode& conditionStart, const Opcode& statement);
// An ACTION whose driver wants to be called on every refresh, which its form says through that value.
bool IsPolledAction(const ControlRecord& control);

std::optional<VariableIndex> FindFormSetVariableByVarStoreId(uint16_t varStoreId,
                                                             const ControlRecord& control);

struct FormSetTitle {
  uint16_t titleId = 0;
  uint16_t helpId = 0;
};
std::optional<FormSetTitle> GetFormSetTitleHelp(efi::HiiHandle formSet);

// A copy whose conditions and question are its own, so that the setters below touch no other control.
std::shared_ptr<ControlRecord> CloneControl(const ControlRecord& control);
// These change the opcode, and the record's copy of the field where it has one.
void SetQuestionPromptId(ControlRecord& control, uint16_t promptId);
void SetQuestionHelpId(ControlRecord& control, uint16_t helpId);
void SetQuestionVarOffset(ControlRecord& control, size_t offset);
// Replaces all that the question's scope holds. The values take the width of the question.
void SetControlOptions(ControlRecord& control, std::span<const ControlOption> options);

}  // namespace zentor
