#include "frontend/change_log.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/escape_sequences.h"
#include "base/format.h"
#include "base/text.h"
#include "data/string_ids.h"
#include "efi/variables.h"
#include "engine/ifr/conditions.h"
#include "engine/ifr/question.h"
#include "engine/ifr/special_conditions.h"
#include "engine/save.h"
#include "frontend/favorites.h"
#include "frontend/form_lookup.h"
#include "frontend/item_values.h"
#include "frontend/setup_entry.h"
#include "frontend/template_controls.h"
#include "include/languages.h"
#include "include/setup_variables.h"
#include "include/string_lookup.h"

namespace zentor {
namespace {

constexpr efi::VariableName kChangeLogVariable{u"BiosEventLog", kFrontEndVariableGuid};
constexpr size_t kMaxLineLength = 99;

// What each variable's store holds as far as setup knows: its value at entry, until a save stores another.
ValueCache gStoredValues;

// The board's forms that only show information or run tools.
constexpr uint16_t kUnreportedForms[] = {
    kCompactTextFormId, kUnlistedFormId, 0x2761, 0x2736, 0x2729, 0x2726, 0x2727, 0x2728, 0x2812, 0x2822};

// Every form that the user can reach is listed, other drivers' too: the save writes them all. Another
// driver's form ids mean nothing to the board.
bool IsReported(const PageRecord& page) {
  return page.IsPresent() && page.formId != 0 &&
         (!IsInFormSet(page, kMainFormSetGuid) || !IsUnreportedForm(page.formId));
}

// What a question stands for: two cards of one kind read alike but change two values, while one question
// shown on two pages changes one. A name/value store's names are variables of their own.
struct StoredValue {
  efi::HiiHandle formSet = nullptr;
  VariableIndex variable = 0;
  size_t offset = 0;

  bool operator==(const StoredValue&) const = default;
};

struct PendingChanges {
  ChangeLines lines;
  std::vector<StoredValue> listed;

  void Add(const ControlRecord& control, const std::u16string& line) {
    const StoredValue value{control.formSet, control.variable, GetQuestionVarOffset(control)};
    if (std::find(listed.begin(), listed.end(), value) != listed.end()) return;
    listed.push_back(value);
    lines.push_back(line);
  }
};

// The language is kept as its code, and chosen by its place in the list of languages.
std::optional<Bytes> ReadLanguageChoice(ByteSpan code) {
  const std::string text = ByteReader(code).Ascii(code.size());
  const std::string_view language(text.c_str());
  for (size_t index = 0; index < gLanguageList.size(); ++index) {
    if (gLanguageList[index].code == language) return ToBytes(BytesOf(static_cast<uint16_t>(index)));
  }
  return std::nullopt;
}

// What a short variable lacks reads as zeros, as it does on the pages.
std::optional<Bytes> ReadField(const ControlRecord& control, const ValueCache& cache) {
  if (control.variable >= cache.size() || cache[control.variable].empty()) return std::nullopt;
  if (control.variable == kLanguageVariable) return ReadLanguageChoice(cache[control.variable]);
  ByteReader variable(cache[control.variable]);
  Bytes field = ToBytes(variable.Seek(GetQuestionVarOffset(control)).Rest());
  field.resize(GetControlStorageWidth(control));
  return field;
}

// A value that is no option reads as the first one, unless it is an option that a condition which could
// not be evaluated hides: the pages show that one.
std::optional<std::u16string> OptionText(const ControlRecord& control, uint64_t value) {
  const auto [strings, options] = GetControlOptions(control);
  const auto index = FindOptionIndex(options, value);
  const auto hidden = index ? std::nullopt : FindUndeterminedOption(control, value);
  if (options.empty() && !hidden) return std::nullopt;
  // A boot option's name may end in a blank that no page shows.
  const std::u16string name =
      GetHiiString(strings, hidden ? hidden->textId : options[index.value_or(0)].textId);
  return std::u16string(Trim(name));
}

std::u16string NumberText(const ControlRecord& control, Bytes field) {
  const efi::IfrDisplay display = GetQuestionDisplay(control.question);
  if (display == efi::IfrDisplay::kHex) return Format(u"%x", LoadLittleEndian(field));
  if (display != efi::IfrDisplay::kSigned) return Format(u"%d", LoadLittleEndian(field));
  const bool negative = !field.empty() && static_cast<int8_t>(field.back()) < 0;
  field.resize(sizeof(int64_t), negative ? std::byte{0xFF} : std::byte{0});
  return Format(u"%d", static_cast<int64_t>(LoadLittleEndian(field)));
}

// A variable that came with a form set after setup was entered had its stored value until now. One that
// cannot be read has no entry value; it is not saved, so there is no change of it to report.
const ValueCache& EntryValues() {
  for (auto index = static_cast<VariableIndex>(gEntryValueCache.size()); index < gValueCache.size(); ++index)
    gEntryValueCache.push_back(ReadVariableByIndex(index));
  return gEntryValueCache;
}

// A password is shown to no one, and neither is whether an old and a new one share letters: only whether
// there is one, and that it changed.
std::optional<std::pair<std::u16string, std::u16string>> DescribePasswordChange(const ControlRecord& control,
                                                                                const ValueCache& values) {
  const std::optional<Bytes> before = ReadField(control, EntryValues());
  const std::optional<Bytes> now = ReadField(control, values);
  if (!before || !now || *before == *now) return std::nullopt;
  const auto state = [](const Bytes& field) {
    return GetHiiString(IsAllZero(field) ? StringId::kPasswordNotInstalled : StringId::kPasswordInstalled);
  };
  const bool replaced = !IsAllZero(*before) && !IsAllZero(*now);
  return std::pair(state(*before), replaced ? GetHiiString(StringId::kPasswordChanged) : state(*now));
}

// A date or a time that the form keeps in a variable, which the save stores; the clock and the wake-up timer
// are set at once, and are no change that a save makes.
std::optional<std::u16string> DescribeStoredDateTime(const ControlRecord& control, const ValueCache& cache) {
  if (GetQuestionClockStorage(control.question) != efi::IfrClockStorage::kVarStore) return std::nullopt;
  const std::optional<Bytes> field = ReadField(control, cache);
  if (!field) return std::nullopt;
  ByteReader in(*field);
  if (control.type == ControlType::kDate) {
    const auto date = in.Read<efi::IfrDateValue>();
    return Format(u"%02d/%02d/%04d", date.month, date.day, date.year);
  }
  const auto time = in.Read<efi::IfrTimeValue>();
  return Format(u"%02d:%02d:%02d", time.hour, time.minute, time.second);
}

// The value at entry against the one in `values`.
std::optional<std::pair<std::u16string, std::u16string>> DescribeValues(const ControlRecord& control,
                                                                        const ValueCache& values) {
  if (control.type == ControlType::kPassword) return DescribePasswordChange(control, values);
  if (control.type == ControlType::kDate || control.type == ControlType::kTime) {
    auto before = DescribeStoredDateTime(control, EntryValues());
    auto now = DescribeStoredDateTime(control, values);
    if (!before || !now) return std::nullopt;
    return std::pair(std::move(*before), std::move(*now));
  }
  auto before = DescribeValue(control, EntryValues());
  auto now = DescribeValue(control, values);
  if (!before || !now) return std::nullopt;
  return std::pair(std::move(*before), std::move(*now));
}

std::optional<std::u16string> DescribeChange(const ControlRecord& control, std::u16string_view prompt,
                                             const ValueCache& values) {
  if (!SaveWritesVariable(control.variable)) return std::nullopt;
  const auto described = DescribeValues(control, values);
  if (!described) return std::nullopt;
  const auto& [before, now] = *described;
  if (before == now) return std::nullopt;
  return Format(u"%s [%s]->[%s]", prompt, StripEscapeSequences(before), StripEscapeSequences(now))
      .substr(0, kMaxLineLength);
}

bool IsShown(const ControlRecord& control) {
  const ConditionState state = GetControlConditionState(control);
  return state == ConditionState::kNone || state == ConditionState::kGrayedOut;
}

// A template stands for a row of each boot option, driver or language; only the rows of choices have
// values of their own, each with its number in its prompt ("Boot Option #2").
void DescribeInstanceChanges(const ControlRecord& pattern, const ValueCache& values,
                             PendingChanges& changes) {
  if (pattern.type != ControlType::kOneOf) return;
  for (const ControlInstance& instance : ExpandSpecialControl(pattern)) {
    if (!IsShown(*instance.control)) continue;
    const std::u16string prompt =
        instance.prompt ? std::u16string(Trim(*instance.prompt)) : DescribeQuestion(*instance.control);
    if (const auto line = DescribeChange(*instance.control, prompt, values))
      changes.Add(*instance.control, *line);
  }
}

void DescribeControlChanges(const ControlRecord& control, const ValueCache& values, PendingChanges& changes) {
  if (IsTemplateControl(control)) return DescribeInstanceChanges(control, values, changes);
  if (!IsReportedControl(control)) return;
  if (const auto line = DescribeChange(control, DescribeQuestion(control), values))
    changes.Add(control, *line);
}

ChangeLines DescribeChanges(const ValueCache& values) {
  PendingChanges changes;
  for (const auto& page : gPageList) {
    if (!IsReported(*page)) continue;
    for (const auto& control : page->controls) DescribeControlChanges(*control, values, changes);
  }
  return std::move(changes.lines);
}

// Variables that came since the last look start from their values at entry.
void AddNewStoredValues() {
  const ValueCache& entry = EntryValues();
  for (auto index = static_cast<VariableIndex>(gStoredValues.size()); index < entry.size(); ++index)
    gStoredValues.push_back(entry[index]);
}

}  // namespace

// After a save the cache holds what each written variable's store took, in the cache's own form.
bool NoteStoredValues(std::span<const VariableIndex> failed) {
  AddNewStoredValues();
  bool changed = false;
  for (VariableIndex index = 0; index < gValueCache.size() && index < gStoredValues.size(); ++index) {
    if (std::ranges::count(failed, index) != 0 || !SaveWritesVariable(index)) continue;
    changed = changed || gValueCache[index] != gStoredValues[index];
    gStoredValues[index] = gValueCache[index];
  }
  return changed;
}

// An order's stored form is not its cached one; the whole of it was stored, so the cache stands for it.
void NoteAppliedValues(std::span<const VariableIndex> changed) {
  AddNewStoredValues();
  for (const VariableIndex index : changed) {
    if (index >= gStoredValues.size()) continue;
    gStoredValues[index] = index == kLanguageVariable || IsOrderVariable(index) ? GetCachedVariableCopy(index)
                                                                                : ReadVariableByIndex(index);
  }
}

bool IsUnreportedForm(uint16_t formId) {
  return std::count(std::begin(kUnreportedForms), std::end(kUnreportedForms), formId) != 0;
}

bool IsReportedControl(const ControlRecord& control) {
  return IsShown(control) && GetSpecialControlValue(control) == kNotSpecialControl;
}

std::optional<std::u16string> DescribeValue(const ControlRecord& control, const ValueCache& cache) {
  const ControlType type = control.type;
  const std::optional<Bytes> field = ReadField(control, cache);
  if (!field) return std::nullopt;
  switch (type) {
    case ControlType::kOneOf:
    case ControlType::kCheckBox:
    case ControlType::kMarkedCheckBox: return OptionText(control, LoadLittleEndian(*field));
    case ControlType::kNumeric: return NumberText(control, *field);
    case ControlType::kString: return ByteReader(*field).Utf16(field->size() / sizeof(char16_t));
    case ControlType::kOrderedList: return GetOrderText(control, *field);
    // Dates and times live in the clock, and a password is shown to no one (the review says only that it
    // changed).
    default: return std::nullopt;
  }
}

std::u16string DescribeQuestion(const ControlRecord& control) {
  return std::u16string(Trim(GetHiiString(control.formSet, GetQuestionPromptId(control.question))));
}

std::u16string MakeTimeStamp() {
  efi::Time now{};
  // As long as a stamp, and no time that could pass for one.
  if (Failed(gRT->GetTime(&now, nullptr))) return u"[----/--/-- --:--:--]";
  return Format(u"[%04d/%02d/%02d %02d:%02d:%02d]", now.year, now.month, now.day, now.hour, now.minute,
                now.second);
}

ChangeLines BuildPendingChanges() { return DescribeChanges(gValueCache); }

ChangeLines BuildStoredChanges() {
  // Variables that no save has reached yet hold their values of entry.
  ValueCache stored = gStoredValues;
  const ValueCache& entry = EntryValues();
  for (auto index = static_cast<VariableIndex>(stored.size()); index < entry.size(); ++index)
    stored.push_back(entry[index]);
  return DescribeChanges(stored);
}

efi::Status WriteChangeLog(const ChangeLines& changes) {
  ByteWriter log;
  log.Utf16z(MakeTimeStamp());
  for (const std::u16string& line : changes) log.Utf16z(line);
  return efi::WriteVariable(kChangeLogVariable, efi::kNvBsRt, log.bytes());
}

// The operating system can write the variable, so a last line without its terminator is dropped.
std::optional<ChangeLines> ReadChangeLogIfReadable() {
  const std::optional<Bytes> stored = efi::ReadStored(kChangeLogVariable).OrWhenAbsent({});
  if (!stored) return std::nullopt;
  const Bytes& log = *stored;
  ChangeLines lines;
  for (ByteReader in(log); !in.AtEnd();) {
    const std::u16string line = in.Utf16z();
    if (in.ok()) lines.push_back(line.substr(0, kMaxLineLength));
  }
  return lines;
}

ChangeLines ReadChangeLog() { return ReadChangeLogIfReadable().value_or(ChangeLines()); }

}  // namespace zentor
