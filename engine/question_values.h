// Moves the values of single controls and whole pages between the value cache and their stores.
#pragma once

#include <optional>
#include <vector>

#include "efi/types.h"
#include "engine/setup_tables.h"

namespace zentor {

// The control's cached bytes, in its storage width; empty when they cannot be read.
Bytes GetControlValue(const ControlRecord& control);
// The same, but zeros where the store does not exist yet, which holds nothing; nothing where it cannot be
// read.
std::optional<Bytes> ReadControlValue(const ControlRecord& control);
// The same for a number of up to 8 bytes (0 when unreadable), and for a STRING's text.
uint64_t GetControlNumber(const ControlRecord& control);
std::u16string GetControlText(const ControlRecord& control);
// The question is kept in a variable whose store could not be read, so it has no value to show or edit.
// The clock's date and time are not kept in one.
bool IsUnreadableQuestion(const ControlRecord& control);
// Cuts or zero-fills the value to the control's storage width and sets it as a change by the user.
efi::Status SetControlValue(const ControlRecord& control, ByteSpan value);
efi::Status SetControlNumber(const ControlRecord& control, uint64_t value);

// Takes the stored value into the cache; when that is unchanged, asks the question's driver for it.
efi::Status RefreshControlValue(const ControlRecord& control);

// From and to the clock, the wake-up timer or the question's variable, as the question says.
efi::Status ReadDateTimeQuestion(const ControlRecord& control, efi::Time& time);
efi::Status WriteDateTimeQuestion(const ControlRecord& control, const efi::Time& time);

// Store or reload the questions of a page and, once each, of all the pages that it leads to. A submit lists
// in `changed` the variables whose stores took a value other than the one they held, also when another
// variable failed.
efi::Status SubmitPageValues(PageNumber page, std::vector<VariableIndex>* changed = nullptr);
efi::Status DiscardPageValues(PageNumber page);
// The same for every page of a form set.
efi::Status SubmitFormSetValues(efi::HiiHandle formSet, std::vector<VariableIndex>* changed = nullptr);
void DiscardFormSetValues(efi::HiiHandle formSet);

// The control's position on the page.
std::optional<size_t> FindControlByQuestionId(PageNumber page, uint16_t questionId);
// Looks on `page` first, then on the other pages of its form set.
const ControlRecord* FindQuestion(PageNumber page, uint16_t questionId);

size_t GetControlValueSize(const ControlRecord& control);

// Whether the question is stored in the engine's setup variable or the drive security state.
bool IsPasswordQuestion(const ControlRecord& control);

}  // namespace zentor
