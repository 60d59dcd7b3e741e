#include "engine/save.h"

#include <algorithm>

#include "base/format.h"
#include "base/scoped_value.h"
#include "data/string_ids.h"
#include "engine/config_callbacks.h"
#include "engine/config_routing.h"
#include "engine/events.h"
#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "engine/ifr/conditions.h"
#include "engine/ifr/question.h"
#include "engine/setup_data.h"
#include "engine/special_controls.h"
#include "include/boot_order.h"
#include "include/passwords.h"
#include "include/post_boxes.h"

namespace zentor {

bool gExitRequested = false;
bool gResetRequired = false;
bool gLoadingDefaults = false;

namespace {

constexpr Guid kAfterSaveMilestone = "D84BEFF0-159A-4B60-9AB9-AC5C474BD3B1"_guid;
constexpr Guid kPreviousValuesMilestone = "AD138458-C1BF-4D2A-A806-6DFDA004024F"_guid;
constexpr Guid kDefaultsLoadedMilestone = "855FBEB3-0535-4A69-9B6C-2A90E5739707"_guid;

constexpr size_t kNoStorageOffset = 0xFFFF;

constexpr VariableIndex kNeverDefaulted[] = {
    kLanguageVariable,          kUserDefaultsVariable,    kHddSecurityVariable,
    kDeleteBootOptionVariable,  kAddBootOptionVariable,   kLanguageListVariable,
    kLegacyDeviceCountVariable, kAddDriverOptionVariable, kDeleteDriverOptionVariable,
};

void TellFailure(StringId message, Status status) {
  const std::u16string text = Format(GetHiiString(message), status);
  IgnoreError(ShowInfoBox(GetHiiString(StringId::kError).c_str(), text.c_str(), MsgBoxType::kOk, nullptr));
}

// The language was stored as soon as it was chosen, so putting it back can fail where nothing else does.
void TellLanguageNotPutBack(Status status) {
  if (Failed(status)) TellFailure(StringId::kLanguageNotPutBack, status);
}

// Whether a save that failed stored any variable all the same.
bool StoredAnyOf(std::span<const VariableIndex> failed) {
  for (VariableIndex index = 0; index < gValueCache.size(); ++index) {
    if (SaveWritesVariable(index) && std::ranges::count(failed, index) == 0) return true;
  }
  return false;
}

bool UserAgrees(std::optional<Confirmation> question) {
  return !question || ShowMessageBoxById(ConfirmRecord(*question), MsgBoxType::kYesNo) == 0;
}

Status SaveOrdinaryVariable(VariableIndex index) {
  const Bytes value = GetCachedVariableCopy(index);
  if (value.empty()) return EFI_SUCCESS;
  // Without its form set a variable has no driver to go to, and no question can have changed it.
  if (!gVariableList[index].formSet && !IsEngineOwnedVariable(index, gVariableList[index]))
    return EFI_SUCCESS;
  const Status status = WriteVariableByIndex(index, value);
  // A read-only store that holds this very value has lost nothing.
  return Failed(status) && ReadVariableByIndex(index) == value ? EFI_SUCCESS : status;
}

// What is saved is also what a later discard returns to. A store that cannot be read back keeps the copy
// that it had, which is what it held before.
Status SaveLanguage() {
  const Status status = SaveOrdinaryVariable(kLanguageVariable);
  if (efi::Stored<Bytes> stored = ReadStoredByIndex(kLanguageVariable); !stored.unreadable()) {
    gNoLanguageSaved = !stored.found();
    gVariableOneNvramCopy = stored.found() ? std::move(stored.value()) : Bytes();
  }
  return status;
}

void PublishPendingReset() {
  if (const auto index = FindVariableByVarStoreId(kResetPendingVarStoreId)) {
    IgnoreError(SetQuestionNumber(*index, 0, sizeof(uint16_t), 1));
  }
}

// The hot key for the defaults is open to everyone, and must not be a way around the access classes. What
// the user may change, such as another driver's question, which has no class, it may default too.
bool IsClosedToCurrentUser(const ControlRecord& control) {
  return gAccessLevel == ACCESS_LEVEL_USER && control.accessClass >= AccessClass::kGrayedForUser;
}

bool DriverSetsDefault(const ControlRecord& control) {
  return control.hasCallback &&
         InvokeConfigCallback(control, CallbackKind::kStandardDefault) != EFI_UNSUPPORTED;
}

bool KeepsItsValue(const ControlRecord& control) {
  const bool isSetupPassword =
      control.variable == kEngineSetupVariable && control.type == ControlType::kPassword;
  return isSetupPassword || control.defaultFromExpression ||
         std::count(std::begin(kNeverDefaulted), std::end(kNeverDefaulted), control.variable) != 0;
}

void CopyDefault(const ControlRecord& control, const ValueCache& defaults) {
  const VariableIndex index = control.variable;
  if (KeepsItsValue(control) || index >= std::min(defaults.size(), gValueCache.size())) return;
  const ByteSpan source = defaults[index];
  const size_t offset = GetQuestionVarOffset(control);
  const size_t width = control.type == ControlType::kOrderedList ? control.standardDefault.size()
                                                                 : GetQuestionValueWidth(control.question);
  if (width == 0 || offset == kNoStorageOffset || offset + width > source.size()) return;

  if (index == kBootOrderVariable || index == kDriverOrderVariable) {
    if (!IsUnreadableVariable(index)) gValueCache[index] = ToBytes(source);
  } else if (index == kLegacyOrderVariable) {
    IgnoreError(SortLegacyDevOrderByBootOrder(gValueCache[index], source));
  } else {
    IgnoreError(WriteValueCache(gValueCache, index, offset, source.subspan(offset, width)));
  }
}

// What a short or missing entry lacks reads as zeros, as it does on the pages.
Bytes ReadControlField(const ControlRecord& control, const ValueCache& cache) {
  Bytes field(GetControlStorageWidth(control));
  if (control.variable >= cache.size()) return field;
  const Bytes& entry = cache[control.variable];
  const size_t offset = GetQuestionVarOffset(control);
  if (offset < entry.size())
    std::copy_n(entry.begin() + offset, std::min(field.size(), entry.size() - offset), field.begin());
  return field;
}

}  // namespace

void NoteReplacedValues(const ValueCache& before) {
  for (const auto& control : ListPresentControls()) {
    if (!control->resetRequired || !control->question) continue;
    if (ReadControlField(*control, before) != ReadControlField(*control, gValueCache)) {
      gResetRequired = true;
      return;
    }
  }
}

bool SaveWritesVariable(VariableIndex index) {
  if (index >= gValueCache.size() || gValueCache[index].empty() || IsUnreadableVariable(index)) return false;
  if (IsOrderVariable(index)) return true;
  const VariableRecord& record = gVariableList[index];
  if (record.neverWritten || record.cacheOnly) return false;
  return IsEngineOwnedVariable(index, record) || (record.formSet && IsRoutedVariable(record));
}

Status SaveVariable(VariableIndex index) {
  if (index >= gValueCache.size()) return EFI_INVALID_PARAMETER;
  // Its store keeps what it holds: the cache has nothing of it, and took no edit of it.
  if (IsUnreadableVariable(index)) return EFI_SUCCESS;
  switch (index) {
    case kLanguageVariable: return SaveLanguage();
    case kBootOrderVariable: return SaveBootOrder(GetCachedVariableCopy(index));
    case kDriverOrderVariable: return SaveDriverOrder(GetCachedVariableCopy(index));
    case kLegacyOrderVariable: return SaveLegacyDevOrder(gValueCache[index]);
    default: return SaveOrdinaryVariable(index);
  }
}

Status SaveChangesNow(std::vector<VariableIndex>* failed) {
  if (failed) failed->clear();
  if (CheckNoSubmitConditions()) return EFI_ABORTED;
  SignalProtocolEvent(kBeforeSaveMilestone);
  if (gResetRequired) PublishPendingReset();

  Status result = EFI_SUCCESS;
  for (VariableIndex index = 0; index < gValueCache.size(); ++index) {
    const Status status = SaveVariable(index);
    if (Failed(status) && failed) failed->push_back(index);
    if (Failed(status) && !Failed(result)) result = status;
  }
  if (!Failed(result)) gValuesChanged = false;

  InvokeHook(HOOK_CHANGES_SAVED);
  SignalProtocolEvent(kAfterSaveMilestone);
  return result;
}

bool SaveChangesWithConfirm(std::optional<Confirmation> question) {
  if (!UserAgrees(question)) return false;
  std::vector<VariableIndex> failed;
  const Status status = SaveChangesNow(&failed);
  // A form that refuses the save has said why.
  if (!Failed(status) || status == EFI_ABORTED) return !Failed(status);
  // What was stored is saved, so a reset that it needs outlives a discard of the rest.
  const bool storedInPart = StoredAnyOf(failed);
  if (storedInPart) gExitRequested = true;
  TellFailure(storedInPart ? StringId::kSettingsSavedInPart : StringId::kSettingsNotSaved, status);
  return false;
}

bool SaveChangesAndExit() {
  if (!SaveChangesWithConfirm(Confirmation::kSaveAndReset)) return false;
  gExitRequested = true;
  gResetRequired = true;
  return true;
}

bool DiscardChangesAndExit() {
  if (!UserAgrees(Confirmation::kExitWithoutSaving)) return false;
  TellLanguageNotPutBack(LoadPreviousValues());
  gExitRequested = false;
  return true;
}

void LoadPreviousValuesWithConfirm() {
  if (const Status status = LoadPreviousValues(true); status != EFI_ABORTED) TellLanguageNotPutBack(status);
}

// A language chosen where the store held none is taken out again; the cache then holds the default, as at
// entry.
Status TakeOutChosenLanguage() {
  const efi::Stored<Bytes> stored = ReadStoredByIndex(kLanguageVariable);
  if (!stored.found() && !stored.unreadable()) return EFI_SUCCESS;
  if (const Status status = efi::DeleteVariable(variables::kLanguage);
      Failed(status) && status != EFI_NOT_FOUND)
    return status;
  FreeVariableSnapshot();
  if (kLanguageVariable < std::min(gValueCache.size(), gStdDefaultsCache.size()) &&
      !IsUnreadableVariable(kLanguageVariable))
    gValueCache[kLanguageVariable] = gStdDefaultsCache[kLanguageVariable];
  return EFI_SUCCESS;
}

Status PutBackSavedLanguage() {
  const Bytes saved = gVariableOneNvramCopy;
  if (saved.empty()) return gNoLanguageSaved ? TakeOutChosenLanguage() : EFI_SUCCESS;
  // A store that holds it already is not written: a reset without saving writes nothing.
  if (ReadVariableByIndex(kLanguageVariable) == saved) return EFI_SUCCESS;
  if (const Status status = WriteVariableByIndex(kLanguageVariable, saved); Failed(status))
    return ReadVariableByIndex(kLanguageVariable) == saved ? EFI_SUCCESS : status;
  // The store holds it now, even where reading it back failed.
  if (kLanguageVariable < gValueCache.size() && !IsUnreadableVariable(kLanguageVariable))
    gValueCache[kLanguageVariable] = saved;
  return EFI_SUCCESS;
}

Status LoadPreviousValues(bool confirm) {
  if (confirm && !UserAgrees(Confirmation::kLoadPreviousValues)) return EFI_ABORTED;
  FreeVariableSnapshot();
  if (const Status status = LoadVariableCache(); Failed(status)) return status;
  const Status language = PutBackSavedLanguage();
  InvokeHook(HOOK_PREVIOUS_VALUES_LOADED);
  PublishLegacyDeviceCount();
  gResetRequired = gResetRequired && gExitRequested;
  InvokeCallbackForAll(CallbackKind::kRetrieve);
  SignalProtocolEvent(kPreviousValuesMilestone);
  return language;
}

void LoadOptimizedDefaults(const ValueCache& defaults, std::optional<Confirmation> question) {
  // Without the board's stored defaults, the questions' own would be taken, and saved, for them.
  if (&defaults == &gStdDefaultsCache && Failed(gStdDefaultsStatus)) return;
  if (!UserAgrees(question)) return;
  {
    const ScopedValue loading(gLoadingDefaults, true);
    for (const auto& control : ListPresentControls()) {
      if (!control->question || IsClosedToCurrentUser(*control)) continue;
      if (!DriverSetsDefault(*control)) CopyDefault(*control, defaults);
    }
    SignalProtocolEvent(kDefaultsLoadedMilestone);
  }
  PublishLegacyDeviceCount();
  gResetRequired = true;
  InvokeHook(HOOK_DEFAULTS_LOADED);
}

}  // namespace zentor
