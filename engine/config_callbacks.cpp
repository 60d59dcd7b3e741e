#include "engine/config_callbacks.h"

#include <algorithm>
#include <utility>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/text.h"
#include "engine/config_routing.h"
#include "engine/hii_languages.h"
#include "engine/hii_strings.h"
#include "engine/ifr/question.h"
#include "engine/question_values.h"
#include "engine/value_cache.h"
#include "include/form_page_view.h"
#include "include/passwords.h"

namespace zentor {

uint16_t gOrderedListEntryCount = 0;

namespace {

using efi::BrowserAction;
using efi::BrowserActionRequest;
using efi::IfrOp;
using efi::IfrType;

// What was noted before a change, for the callback that follows it.
struct Snapshot {
  Bytes oldValue;
  std::optional<std::u16string> newPassword;

  void ForgetPassword() {
    if (newPassword) Wipe(*newPassword);
    newPassword.reset();
  }
};

Snapshot gSnapshot;

struct CallbackValue {
  // Drivers treat the buffer as UEFI's value union, whose largest member is a reference.
  CallbackValue(IfrType type, ByteSpan value = {}) : type(type), bytes(ToBytes(value)) {
    bytes.resize(std::max(bytes.size(), sizeof(efi::IfrRefValue)));
  }

  IfrType type;
  Bytes bytes;
};

Status Call(efi::HiiHandle formSet, VariableIndex variable, uint16_t questionId, BrowserAction action,
            CallbackValue& value, BrowserActionRequest& request) {
  efi::HiiConfigAccess* access = nullptr;
  if (const Status status = OpenConfigAccess(formSet, access); Failed(status)) return status;
  const DriverCall call(formSet, variable);
  return access->Callback(access, action, questionId, static_cast<uint8_t>(value.type), value.bytes.data(),
                          &request);
}

// What the driver answered, and what it asked the browser to do once that answer is taken. A driver that
// refuses asks for nothing.
struct Answer {
  Status status;
  BrowserActionRequest request = BrowserActionRequest::kNone;

  // Only the call that asked for it keeps its value out of the cache.
  bool Discards() const {
    return request == BrowserActionRequest::kFormDiscard || request == BrowserActionRequest::kFormDiscardExit;
  }
};

Answer Ask(const ControlRecord& control, BrowserAction action, CallbackValue& value) {
  Answer answer;
  answer.status = Call(control.formSet, control.variable, control.questionId, action, value, answer.request);
  if (Failed(answer.status)) answer.request = BrowserActionRequest::kNone;
  return answer;
}

// Whoever carries out the request tells the user of its failure. It is not the driver's answer: a value
// that the driver took stays, and waits for the next save.
void CarryOut(BrowserActionRequest request) {
  if (request != BrowserActionRequest::kNone) IgnoreError(ProcessBrowserActionRequest(request));
}

// For a call with no value to take: the driver's failure, else that of its request.
Status CallConfigAccessCallback(const ControlRecord& control, BrowserAction action, CallbackValue& value) {
  const Answer answer = Ask(control, action, value);
  if (Failed(answer.status) || answer.request == BrowserActionRequest::kNone) return answer.status;
  return ProcessBrowserActionRequest(answer.request);
}

BrowserAction ActionOf(CallbackKind kind) {
  return kind == CallbackKind::kChange ? BrowserAction::kChanging : static_cast<BrowserAction>(kind);
}

// Writing what is there already would still count as a change by the user.
void StoreIfChanged(const ControlRecord& control, const Bytes& value) {
  if (value != GetControlValue(control)) IgnoreError(SetControlValue(control, value));
}

// EFI_UNSUPPORTED is a driver's way of taking no part in one step of a change. Any other error refuses it.
bool Refuses(Status status) { return Failed(status) && status != EFI_UNSUPPORTED; }

// CHANGING and CHANGED. `kept` is what the cache held before the change, and comes back when the driver
// refuses the new value after it was taken, unless the driver has put a value of its own in its place.
// What the driver asks for is done once the value that it accepted is in the cache.
template <typename Accept>
Status OfferChange(const ControlRecord& control, CallbackValue value, const Bytes& kept, Accept accept) {
  const Bytes offered = value.bytes;
  const Answer changing = Ask(control, BrowserAction::kChanging, value);
  if (Refuses(changing.status) && changing.status != EFI_NOT_FOUND) return changing.status;
  if (!changing.Discards()) accept(changing.status == EFI_UNSUPPORTED ? offered : value.bytes);
  CarryOut(changing.request);
  if (changing.status == EFI_NOT_FOUND) return changing.status;
  // The driver threw the new value away itself: nothing changed that CHANGED could tell it of.
  if (changing.Discards()) return EFI_SUCCESS;

  const Bytes taken = GetControlValue(control);
  const Answer changed = Ask(control, BrowserAction::kChanged, value);
  if (Refuses(changed.status)) {
    if (!kept.empty() && GetControlValue(control) == taken) StoreIfChanged(control, kept);
    return changed.status;
  }
  CarryOut(changed.request);
  return EFI_SUCCESS;
}

// `accept` stores the value that the driver leaves in the buffer.
template <typename Accept>
Status Offer(const ControlRecord& control, CallbackKind kind, CallbackValue value, const Bytes& kept,
             Accept accept) {
  if (kind == CallbackKind::kChange) return OfferChange(control, std::move(value), kept, accept);
  const Answer answer = Ask(control, ActionOf(kind), value);
  if ((Succeeded(answer.status) || answer.status == EFI_NOT_FOUND) && !answer.Discards()) accept(value.bytes);
  CarryOut(answer.request);
  return answer.status;
}

IfrType ValueTypeOf(const Opcode& question) {
  switch (question.code()) {
    case IfrOp::kCheckBox: return IfrType::kBoolean;
    case IfrOp::kDate: return IfrType::kDate;
    case IfrOp::kTime: return IfrType::kTime;
    case IfrOp::kOrderedList: return IfrType::kBuffer;
    default:
      return static_cast<IfrType>(question.as<efi::IfrFlaggedQuestion>().flags & efi::kIfrNumericSizeMask);
  }
}

Status OfferBytes(const ControlRecord& control, CallbackKind kind, Bytes value, const Bytes& kept,
                  size_t listEntries) {
  if (control.question.is(IfrOp::kOrderedList) && listEntries != 0) {
    const size_t used = std::min(value.size(), listEntries * GetOptionValueSize(control));
    std::fill(value.begin() + used, value.end(), std::byte{0});
  }
  return Offer(control, kind, {ValueTypeOf(control.question), value}, kept, [&](Bytes answer) {
    answer.resize(value.size());
    StoreIfChanged(control, answer);
  });
}

Bytes StoredFormOf(const ControlRecord& control, std::u16string_view text, size_t width) {
  if (IsPasswordQuestion(control)) return EncodePasswordCopy(text, width);
  Bytes value = ByteWriter().Utf16(text).Take();
  value.resize(width);
  return value;
}

// A text travels as a temporary string of the form set.
Status OfferText(const ControlRecord& control, CallbackKind kind, const Bytes& cached, const Bytes& kept,
                 const std::optional<std::u16string>& newPassword) {
  const std::u16string cachedText = ByteReader(cached).Utf16(cached.size() / sizeof(char16_t));
  const uint16_t id = AddHiiStringAllLanguages(control.formSet, newPassword ? *newPassword : cachedText);
  if (id == kNoHiiString) return EFI_OUT_OF_RESOURCES;
  std::u16string offered = GetHiiString(control.formSet, id);

  const Status status = Offer(control, kind, {IfrType::kString, BytesOf(id)}, kept, [&](const Bytes& answer) {
    std::u16string text = FindHiiString(control.formSet, ByteReader(answer).U16()).value_or(offered);
    if (text != offered) {
      StoreIfChanged(control, StoredFormOf(control, text, cached.size()));
    } else {
      // What came from the cache is in its stored form already.
      StoreIfChanged(control, newPassword ? StoredFormOf(control, *newPassword, cached.size()) : cached);
    }
    Wipe(text);
  });
  Wipe(offered);
  ClearHiiStringAllLanguages(control.formSet, id);
  return status;
}

Status OfferValue(const ControlRecord& control, CallbackKind kind, const Snapshot& snapshot,
                  size_t listEntries) {
  const size_t width = GetControlStorageWidth(control);
  if (width == 0) return EFI_UNSUPPORTED;
  const Bytes value = GetControlValue(control);
  if (value.empty()) return EFI_INVALID_PARAMETER;
  if (!snapshot.oldValue.empty()) StoreIfChanged(control, snapshot.oldValue);
  const Bytes kept = GetControlValue(control);

  if (control.question.is(IfrOp::kPassword))
    return OfferText(control, kind, value, kept, snapshot.newPassword);
  if (control.question.is(IfrOp::kString)) return OfferText(control, kind, value, kept, std::nullopt);
  return OfferBytes(control, kind, value, kept, listEntries);
}

Status Invoke(const ControlRecord& control, CallbackKind kind, const Snapshot& snapshot, size_t listEntries) {
  if (control.formSet == kOwnHiiHandle) return EFI_SUCCESS;
  if (kind == CallbackKind::kFormOpen || control.question.is(IfrOp::kRef)) {
    CallbackValue none(kind == CallbackKind::kFormOpen ? IfrType::kUndefined : IfrType::kRef);
    return CallConfigAccessCallback(control, ActionOf(kind), none);
  }
  if (control.question.is(IfrOp::kAction)) {
    const uint16_t config = control.question.as<efi::IfrAction>().config;
    return Offer(control, kind, {IfrType::kOther, BytesOf(config)}, {}, [](const Bytes&) {});
  }
  return OfferValue(control, kind, snapshot, listEntries);
}

// The bytes [begin, end) of a variable that one question, or questions that overlap, hold.
struct ByteRange {
  size_t begin = 0;
  size_t end = 0;
};

// For each variable of the form sets told of FORM_OPEN, the ranges of its questions, sorted and joined where
// they overlap. A name/value store's variable holds the value of one question, whatever its size.
std::vector<std::vector<ByteRange>> ListQuestionRanges(std::span<const efi::HiiHandle> told) {
  std::vector<std::vector<ByteRange>> ranges(gVariableList.size());
  for (const auto& control : ListPresentControls()) {
    if (!control->question || control->variable >= ranges.size() ||
        std::find(told.begin(), told.end(), control->formSet) == told.end()) {
      continue;
    }
    const size_t width = GetControlStorageWidth(*control);
    const size_t offset = gVariableList[control->variable].nameValue ? 0 : GetQuestionVarOffset(*control);
    if (width != 0) ranges[control->variable].push_back({offset, offset + width});
  }
  for (std::vector<ByteRange>& list : ranges) {
    std::sort(list.begin(), list.end(), [](ByteRange a, ByteRange b) { return a.begin < b.begin; });
    std::vector<ByteRange> joined;
    for (const ByteRange range : list) {
      if (!joined.empty() && range.begin < joined.back().end) {
        joined.back().end = std::max(joined.back().end, range.end);
      } else {
        joined.push_back(range);
      }
    }
    list = std::move(joined);
  }
  return ranges;
}

// A driver that changed its store at FORM_OPEN wants the form to show the new value. What it wrote through
// BrowserCallback there, which the cache holds and `before` does not, stands over the store: a driver may
// write its store and then give back the copy that it read before. Each question's bytes come whole from one
// side, as a number made of both would be one that nobody wrote; a byte of no question comes from the side
// that changed it. A store that gives nothing leaves the cache as it is.
Bytes TakeWhatTheDriverLeft(const Bytes& before, const Bytes& cached, const Bytes& stored,
                            std::span<const ByteRange> questions) {
  if (stored.empty()) return cached;
  std::vector<bool> fromCache(cached.size());
  for (size_t i = 0; i < cached.size(); ++i)
    fromCache[i] = i >= stored.size() || i >= before.size() || cached[i] != before[i];
  for (const ByteRange question : questions) {
    const size_t end = std::min(question.end, cached.size());
    if (question.begin >= end) continue;
    const auto first = fromCache.begin() + static_cast<ptrdiff_t>(question.begin);
    const auto last = fromCache.begin() + static_cast<ptrdiff_t>(end);
    std::fill(first, last, std::find(first, last, true) != last);
  }
  Bytes left = stored;
  left.resize(std::max(stored.size(), cached.size()));
  for (size_t i = 0; i < cached.size(); ++i) {
    if (fromCache[i]) left[i] = cached[i];
  }
  return left;
}

}  // namespace

void SaveControlOldValue(const ControlRecord* control) {
  gSnapshot.oldValue = control && control->hasCallback ? GetControlValue(*control) : Bytes();
}

void SaveControlOldString(const ControlRecord* control, std::u16string_view text) {
  gSnapshot.ForgetPassword();
  if (control && control->hasCallback)
    gSnapshot.newPassword = text.substr(0, GetQuestionMaximum(control->question));
}

Status InvokeConfigCallback(const ControlRecord& control, CallbackKind kind) {
  // Taken out first, because the driver may cause other callbacks before it returns.
  Snapshot snapshot = gSnapshot;
  gSnapshot.oldValue.clear();
  gSnapshot.ForgetPassword();
  const Status status = Invoke(control, kind, snapshot, std::exchange(gOrderedListEntryCount, 0));
  snapshot.ForgetPassword();
  return status;
}

void InvokeCallbackForAll(CallbackKind kind) {
  SaveControlOldValue(nullptr);
  SaveControlOldString(nullptr, {});
  for (const auto& control : ListPresentControls()) {
    if (control->hasCallback) IgnoreError(InvokeConfigCallback(*control, kind));
  }
}

StoresReadAgain InvokeFormOpenForAll() {
  std::vector<efi::HiiHandle> told;
  for (const auto& control : ListPresentControls()) {
    if (control->hasCallback && control->formSet != kOwnHiiHandle) told.push_back(control->formSet);
  }
  const ValueCache before = gValueCache;
  InvokeCallbackForAll(CallbackKind::kFormOpen);
  // The tables may have been built again meanwhile.
  const size_t count = std::min({before.size(), gValueCache.size(), gVariableList.size()});
  StoresReadAgain readNow{ValueCache(count), std::vector<bool>(count, false)};
  const auto questions = ListQuestionRanges(told);
  for (VariableIndex index = 0; index < count; ++index) {
    const VariableRecord& record = gVariableList[index];
    if (record.cacheOnly || (record.nameValue && record.name.empty())) continue;
    // An order's cached form has markers in place of its disabled entries; one that took no write meanwhile
    // is read again as a load reads it.
    if (IsOrderVariable(index)) {
      if (gValueCache[index] == before[index]) ReloadCachedVariable(index);
      continue;
    }
    // Its entry is empty, and took no write meanwhile: what the store holds now is all there is to show.
    if (IsUnreadableVariable(index)) {
      if (Failed(ReadAgainIfUnreadable(index))) continue;
      readNow.values[index] = gValueCache[index];
      readNow.missing[index] = gValueCache[index].empty();
      continue;
    }
    // The copy from before may be one that the driver has replaced in its store, at FORM_OPEN or while
    // another of its stores was read. Where the store cannot be read again, nothing can be shown or saved as
    // what it holds.
    efi::Stored<Bytes> stored = ReadStoredByIndex(index);
    if (stored.unreadable()) stored = ReadStoredByIndex(index);
    if (stored.unreadable()) {
      MarkUnreadable(index, stored.status());
      continue;
    }
    if (!stored.found()) {
      readNow.missing[index] = true;
      continue;
    }
    const Bytes left =
        TakeWhatTheDriverLeft(before[index], gValueCache[index], stored.value(), questions[index]);
    // Assigned in place: other drivers hold pointers into entries whose size does not change.
    if (left != gValueCache[index]) gValueCache[index] = left;
    readNow.values[index] = std::move(stored.value());
  }
  return readNow;
}

Status InvokeRefCallback(const ControlRecord& control) {
  const uint16_t prompt = GetQuestionPromptId(control.question);
  CallbackValue value(IfrType::kOther, BytesOf(prompt));
  return CallConfigAccessCallback(control, BrowserAction::kChanging, value);
}

Status CallbackQuestionChanged(efi::HiiHandle formSet, uint16_t questionId, uint64_t number) {
  efi::HiiConfigAccess* access = nullptr;
  if (const Status status = OpenConfigAccess(formSet, access); Failed(status)) return status;
  CallbackValue value(IfrType::kUint64, BytesOf(number));
  BrowserActionRequest ignored = BrowserActionRequest::kNone;
  IgnoreError(Call(formSet, 0, questionId, BrowserAction::kChanged, value, ignored));
  return EFI_SUCCESS;
}

}  // namespace zentor
