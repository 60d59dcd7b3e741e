// Which settings differ from when setup was entered, as lines of text; and the variable that keeps the
// lines of the last save.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/setup_tables.h"
#include "engine/value_cache.h"

namespace zentor {

using ChangeLines = std::vector<std::u16string>;

// The board's forms that only show information or run tools.
bool IsUnreportedForm(uint16_t formId);

// An ordinary control that is on show, greyed or not.
bool IsReportedControl(const ControlRecord& control);

// A one-of's, check box's, number's, string's or ordered list's value in `cache`, as the user reads it.
// Nothing for another type of control, or when the cache lacks its variable.
std::optional<std::u16string> DescribeValue(const ControlRecord& control, const ValueCache& cache);
// The question's prompt without the blanks that indent it.
std::u16string DescribeQuestion(const ControlRecord& control);

// The clock's time, as "[2019/03/05 14:07:09]".
std::u16string MakeTimeStamp();

// "prompt [old]->[new]" for each question, on any form, whose value the save would change: what the
// value cache holds against what it held when setup was entered.
ChangeLines BuildPendingChanges();
// The same, for what the saves of this visit have stored: the value each store holds now as far as setup
// knows, against the value at entry.
ChangeLines BuildStoredChanges();

// After a save: whether it stored a value that differs from what the store held before it, in any variable
// but the ones whose save failed. What it stored is what the next save is told against.
bool NoteStoredValues(std::span<const VariableIndex> failed);
// After a driver's form was applied: the stores of `changed` took what the form held, which the next save is
// told against.
void NoteAppliedValues(std::span<const VariableIndex> changed);

efi::Status WriteChangeLog(const ChangeLines& changes);
// The time stamp and the lines; empty when there is no log, and nothing when it cannot be read.
std::optional<ChangeLines> ReadChangeLogIfReadable();
// The same, empty when it cannot be read.
ChangeLines ReadChangeLog();

}  // namespace zentor
