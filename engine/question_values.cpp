#include "engine/question_values.h"

#include "base/byte_reader.h"
#include "efi/variables.h"
#include "engine/config_callbacks.h"
#include "engine/config_routing.h"
#include "engine/ifr/question.h"
#include "engine/value_cache.h"

namespace zentor {
namespace {

using efi::IfrClockStorage;

constexpr uint8_t kLastMonth = 12;
constexpr uint8_t kLastDay = 31;
constexpr uint8_t kLastHour = 23;
constexpr uint8_t kLastMinute = 59;
constexpr uint8_t kLastSecond = 59;

// Empty when the store does not hold the whole range, or could not be read: the cached value then stays.
Bytes ReadStoredRange(VariableIndex index, size_t offset, size_t width) {
  const VariableRecord& record = gVariableList[index];
  Bytes value;
  if (IsEngineOwnedVariable(index, record)) {
    const Bytes whole = ReadVariableByIndex(index);
    value = ToBytes(ByteReader(whole).Seek(offset).Bytes(width));
  } else if (offset + width <= record.size) {
    IgnoreError(ExtractVariableConfig(record, offset, width, value));
  }
  return value;
}

uint8_t FirstInRange(uint8_t wanted, uint8_t current, uint8_t last, uint8_t fallback) {
  if (wanted <= last) return wanted;
  return current <= last ? current : fallback;
}

Status ReadStoredDateTime(const ControlRecord& control, efi::Time& time) {
  const Bytes value = GetControlValue(control);
  if (value.empty()) return EFI_INVALID_PARAMETER;
  if (control.type == ControlType::kDate) {
    const auto date = ByteReader(value).Read<efi::IfrDateValue>();
    time.year = date.year;
    time.month = date.month;
    time.day = date.day;
  } else {
    const auto clock = ByteReader(value).Read<efi::IfrTimeValue>();
    time.hour = clock.hour;
    time.minute = clock.minute;
    time.second = clock.second;
  }
  return EFI_SUCCESS;
}

Status WriteStoredDateTime(const ControlRecord& control, const efi::Time& time) {
  efi::Time current{};
  IgnoreError(ReadStoredDateTime(control, current));
  const efi::IfrDateValue date{time.year, FirstInRange(time.month, current.month, kLastMonth, 1),
                               FirstInRange(time.day, current.day, kLastDay, 1)};
  const efi::IfrTimeValue clock{FirstInRange(time.hour, current.hour, kLastHour, 0),
                                FirstInRange(time.minute, current.minute, kLastMinute, 0),
                                FirstInRange(time.second, current.second, kLastSecond, 0)};
  return SetControlValue(control, control.type == ControlType::kDate ? BytesOf(date) : BytesOf(clock));
}

const ControlRecord* FindQuestionOn(const PageRecord& page, uint16_t questionId) {
  const auto position = FindControlByQuestionId(page.number, questionId);
  return position ? page.controls[*position].get() : nullptr;
}

}  // namespace

Bytes GetControlValue(const ControlRecord& control) {
  Bytes value(GetControlStorageWidth(control));
  return Failed(GetQuestionValue(control.variable, GetQuestionVarOffset(control), value)) ? Bytes() : value;
}

std::optional<Bytes> ReadControlValue(const ControlRecord& control) {
  Bytes value = GetControlValue(control);
  if (!value.empty()) return value;
  const size_t width = GetControlStorageWidth(control);
  if (width == 0 || IsUnreadableVariable(control.variable)) return std::nullopt;
  return Bytes(width);
}

uint64_t GetControlNumber(const ControlRecord& control) { return LoadLittleEndian(GetControlValue(control)); }

std::u16string GetControlText(const ControlRecord& control) {
  const Bytes value = GetControlValue(control);
  return ByteReader(value).Utf16(value.size() / sizeof(char16_t));
}

bool IsUnreadableQuestion(const ControlRecord& control) {
  const bool onClock = (control.type == ControlType::kDate || control.type == ControlType::kTime) &&
                       GetQuestionClockStorage(control.question) != IfrClockStorage::kVarStore;
  return control.question && !onClock && GetControlStorageWidth(control) != 0 &&
         IsUnreadableVariable(control.variable);
}

Status SetControlValue(const ControlRecord& control, ByteSpan value) {
  Bytes fitted = ToBytes(value);
  fitted.resize(GetControlStorageWidth(control));
  return SetQuestionValue(control.variable, GetQuestionVarOffset(control), fitted);
}

Status SetControlNumber(const ControlRecord& control, uint64_t value) {
  return SetControlValue(control, BytesOf(value));
}

Status RefreshControlValue(const ControlRecord& control) {
  const size_t size = GetControlValueSize(control);
  const size_t offset = GetQuestionVarOffset(control);
  if (size == 0 || control.variable >= gVariableList.size()) return EFI_SUCCESS;
  if (control.type == ControlType::kText) return EFI_UNSUPPORTED;
  if (GetQuestionClockStorage(control.question) != IfrClockStorage::kVarStore) return EFI_SUCCESS;

  if (!gVariableList[control.variable].cacheOnly) {
    const Bytes stored = ReadStoredRange(control.variable, offset, size);
    if (stored.empty()) return EFI_SUCCESS;
    Bytes cached(size);
    if (Failed(ReadValueCache(gValueCache, control.variable, offset, cached)) || cached != stored) {
      return WriteValueCache(gValueCache, control.variable, offset, stored);
    }
  }
  return control.hasCallback ? InvokeConfigCallback(control, CallbackKind::kRetrieve) : EFI_SUCCESS;
}

Status ReadDateTimeQuestion(const ControlRecord& control, efi::Time& time) {
  efi::Boolean enabled = 0;
  efi::Boolean pending = 0;
  switch (GetQuestionClockStorage(control.question)) {
    case IfrClockStorage::kClock: return gRT->GetTime(&time, nullptr);
    case IfrClockStorage::kWakeup: return gRT->GetWakeupTime(&enabled, &pending, &time);
    case IfrClockStorage::kVarStore: return ReadStoredDateTime(control, time);
    default: return EFI_UNSUPPORTED;
  }
}

Status WriteDateTimeQuestion(const ControlRecord& control, const efi::Time& time) {
  switch (GetQuestionClockStorage(control.question)) {
    case IfrClockStorage::kClock: return gRT->SetTime(&time);
    case IfrClockStorage::kWakeup: return gRT->SetWakeupTime(true, &time);
    case IfrClockStorage::kVarStore: return WriteStoredDateTime(control, time);
    default: return EFI_UNSUPPORTED;
  }
}

std::optional<size_t> FindControlByQuestionId(PageNumber number, uint16_t questionId) {
  const PageRecord* page = GetPageRecord(number);
  if (!page || !page->IsPresent()) return std::nullopt;
  for (size_t position = 0; position < page->controls.size(); ++position) {
    const ControlRecord& control = *page->controls[position];
    // A rule and a reset button keep ids of other kinds in the same field.
    if (control.questionId != questionId || control.type == ControlType::kResetButton) continue;
    if (IsQuestion(control.question)) return position;
  }
  return std::nullopt;
}

const ControlRecord* FindQuestion(PageNumber number, uint16_t questionId) {
  const PageRecord* first = GetPageRecord(number);
  if (!first) return nullptr;
  if (const ControlRecord* question = FindQuestionOn(*first, questionId)) return question;
  for (const auto& page : gPageList) {
    if (page->formSet != first->formSet) continue;
    if (const ControlRecord* question = FindQuestionOn(*page, questionId)) return question;
  }
  return nullptr;
}

size_t GetControlValueSize(const ControlRecord& control) {
  return control.type == ControlType::kText ? sizeof(uint16_t) : GetControlStorageWidth(control);
}

bool IsPasswordQuestion(const ControlRecord& control) {
  return control.variable == kEngineSetupVariable || control.variable == kHddSecurityVariable;
}

}  // namespace zentor
