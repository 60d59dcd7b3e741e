#include "engine/defaults.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/config_callbacks.h"
#include "engine/hooks.h"
#include "engine/ifr/question.h"
#include "engine/ifr/table_builder.h"
#include "engine/nvar_store.h"
#include "engine/value_cache.h"
#include "include/boot_order.h"
#include "include/passwords.h"

namespace zentor {
namespace {

constexpr Guid kDefaultStoreGuid = "4599D26F-1A11-49B8-B91F-858745CFF824"_guid;
constexpr efi::VariableName kStdDefaults{u"StdDefaults", kDefaultStoreGuid};
constexpr efi::VariableName kMfgDefaults{u"MfgDefaults", kDefaultStoreGuid};

constexpr size_t kPasswordFieldsSize = offsetof(EngineSetupData, displayMode);

bool HasUsableDefault(const ControlRecord& control) {
  // The questions on these show choices, which are not what the variables hold.
  const bool showsChoices = control.variable == kLanguageVariable || control.variable == kBootOrderVariable ||
                            control.variable == kLegacyOrderVariable;
  return !showsChoices && control.question && !control.standardDefault.empty();
}

void ApplyControlDefaults(const ControlRecord& control) {
  const size_t offset = GetQuestionVarOffset(control);
  IgnoreError(WriteValueCache(gMfgDefaultsCache, control.variable, offset, control.manufacturingDefault));
  IgnoreError(WriteValueCache(gStdDefaultsCache, control.variable, offset, control.standardDefault));
}

void ApplyNvarDefault(VariableIndex index, ByteSpan store, Bytes& entry) {
  const VariableRecord& record = gVariableList[index];
  const auto value = GetNvarVariable(store, {record.name, record.guid});
  if (!value) return;
  // Defaults never change the passwords that there are.
  const size_t kept =
      index == kEngineSetupVariable ? std::min({kPasswordFieldsSize, entry.size(), value->size()}) : 0;
  entry.resize(std::max(entry.size(), value->size()));
  std::copy(value->begin() + kept, value->end(), entry.begin() + kept);
}

// The board's stored defaults as they were read when the defaults were first built. The defaults of a few
// variables built again take them from there, as they were then: a read that fails later loses nothing that
// was read, and one that failed leaves every variable without them alike.
std::optional<efi::Stored<Bytes>> gStdDefaultsStore, gMfgDefaultsStore;

// Why the store could not be read, or EFI_SUCCESS; a missing store leaves the questions' own defaults.
Status ApplyDefaultStoreVariable(const efi::VariableName& variable, std::optional<efi::Stored<Bytes>>& kept,
                                 ValueCache& cache, const std::vector<bool>& variables) {
  if (!kept) kept = efi::ReadStored(variable);
  const efi::Stored<Bytes>& store = *kept;
  for (VariableIndex index = 0; store.found() && index < std::min(cache.size(), variables.size()); ++index)
    if (variables[index]) ApplyNvarDefault(index, store.value(), cache[index]);
  return store.unreadable() ? store.status() : EFI_SUCCESS;
}

// What each variable held when the defaults were built on it.
ValueCache gDefaultsBase;

// The defaults of the variables marked in `variables`, on what their entries hold.
void ApplyDefaults(const std::vector<bool>& variables) {
  for (const auto& control : ListPresentControls()) {
    if (control->variable < variables.size() && variables[control->variable] && HasUsableDefault(*control))
      ApplyControlDefaults(*control);
  }
  gStdDefaultsStatus =
      ApplyDefaultStoreVariable(kStdDefaults, gStdDefaultsStore, gStdDefaultsCache, variables);
  IgnoreError(ApplyDefaultStoreVariable(kMfgDefaults, gMfgDefaultsStore, gMfgDefaultsCache, variables));
}

// A variable that could not be read starts from nothing here; the value cache keeps it apart from the
// defaults, so that they do not stand in for it. What is read stays as the snapshot, from which the value
// cache that follows is loaded: another driver's store can be slow to read.
void LoadNvramDefaults() {
  gDefaultsBase = ReadFreshNvramSnapshot();
  gStdDefaultsStore.reset();
  gMfgDefaultsStore.reset();
  gStdDefaultsCache = gDefaultsBase;
  gMfgDefaultsCache = gDefaultsBase;
  ApplyDefaults(std::vector<bool>(gVariableList.size(), true));
}

// A driver may change one of its stores while setup reads another, or at FORM_OPEN, so a store read again
// can hold a newer value than the defaults were built on. A question without a default of its own loads the
// value that its store holds, so such a variable's defaults are built again on it. One that its driver took
// away, or that could not be read before and is missing now, has its defaults built on nothing, as a missing
// one does, and takes them, unless the driver has set its value through the browser.
void RebaseDefaultsOnStores(const StoresReadAgain& readNow) {
  std::vector<bool> changed(gVariableList.size(), false);
  std::vector<bool> takesDefaults(gVariableList.size(), false);
  bool any = false;
  const size_t count =
      std::min({gDefaultsBase.size(), readNow.values.size(), readNow.missing.size(), gStdDefaultsCache.size(),
                gMfgDefaultsCache.size(), gValueCache.size(), changed.size()});
  for (VariableIndex index = 0; index < count; ++index) {
    if (IsOrderVariable(index) || IsUnreadableVariable(index)) continue;
    const Bytes& value = readNow.values[index];
    // One missing from the first holds its defaults already.
    if (readNow.missing[index] && (!gDefaultsBase[index].empty() || gValueCache[index].empty())) {
      gStdDefaultsCache[index].clear();
      gMfgDefaultsCache[index].clear();
      takesDefaults[index] = gValueCache[index] == gDefaultsBase[index];
      changed[index] = any = true;
      continue;
    }
    if (value.empty() || value == gDefaultsBase[index]) continue;
    gStdDefaultsCache[index] = value;
    gMfgDefaultsCache[index] = value;
    changed[index] = any = true;
  }
  gDefaultsBase.clear();
  if (!any) return;
  ApplyDefaults(changed);
  for (VariableIndex index = 0; index < count; ++index) {
    if (takesDefaults[index]) gValueCache[index] = gStdDefaultsCache[index];
  }
}

void SetOrderDefault(VariableIndex index, Bytes order) {
  if (index >= gStdDefaultsCache.size()) return;
  gStdDefaultsCache[index] = std::move(order);
  gMfgDefaultsCache[index].clear();
}

// An order default that is missing, or could not be read, is none: loading the defaults then leaves that
// order as it is.
Bytes ReadOrderDefault(const efi::VariableName& variable) {
  efi::Stored<Bytes> stored = efi::ReadStored(variable);
  return stored.found() ? std::move(stored.value()) : Bytes();
}

void LoadOrderDefaults() {
  SetOrderDefault(kBootOrderVariable, ReadOrderDefault(variables::kDefaultBootOrder));
  SetOrderDefault(kDriverOrderVariable, ReadOrderDefault(variables::kDefaultDriverOrder));
  const Bytes legacyOrder = ReadOrderDefault(variables::kDefaultLegacyOrder);
  SetOrderDefault(kLegacyOrderVariable, legacyOrder.empty() ? Bytes() : BuildDefaultLegacyOrder(legacyOrder));
}

// Only a variable that is missing or short is completed: one that could not be read holds the passwords,
// which a copy made of nothing would wipe.
void CompleteEngineSetupVariable() {
  const efi::Stored<Bytes> stored = ReadStoredByIndex(kEngineSetupVariable);
  if (stored.unreadable() || IsUnreadableVariable(kEngineSetupVariable)) return;
  if (stored.found() && stored.value().size() >= sizeof(EngineSetupData)) return;
  Bytes value = GetCachedVariableCopy(kEngineSetupVariable);
  value.resize(sizeof(EngineSetupData));
  if (Failed(WriteVariableByIndex(kEngineSetupVariable, value))) return;
  RefreshCacheEntry(gStdDefaultsCache[kEngineSetupVariable], kEngineSetupVariable);
  RefreshCacheEntry(gMfgDefaultsCache[kEngineSetupVariable], kEngineSetupVariable);
}

}  // namespace

Status LoadDefaultCaches() {
  if (gVariableList.empty()) return EFI_NOT_READY;
  LoadNvramDefaults();
  LoadOrderDefaults();
  // A language that cannot be read has no copy to go back to; a discard then leaves the stored one.
  const efi::Stored<Bytes> language = ReadStoredByIndex(kLanguageVariable);
  gVariableOneNvramCopy = language.found() ? language.value() : Bytes();
  gNoLanguageSaved = !language.found() && !language.unreadable();
  InvokeHook(HOOK_DEFAULT_CACHES_LOADED);
  return EFI_SUCCESS;
}

Status LoadDefaultsAndValues() {
  if (const Status status = LoadDefaultCaches(); Failed(status)) return status;
  if (const Status status = LoadVariableCacheFromSnapshot(&gStdDefaultsCache); Failed(status)) return status;
  // Once the values are there, so that what the drivers write stands.
  RebaseDefaultsOnStores(InvokeFormOpenForAll());
  return EFI_SUCCESS;
}

void ApplyPageControlDefaults(const PageRecord& page, VariableIndex firstNewVariable) {
  for (const auto& control : page.controls) {
    if (!HasUsableDefault(*control)) continue;
    ApplyControlDefaults(*control);
    const VariableIndex index = control->variable;
    if (index >= firstNewVariable && !IsUnreadableVariable(index) &&
        (gVariableList[index].cacheOnly || ReadVariableByIndex(index).empty())) {
      IgnoreError(
          WriteValueCache(gValueCache, index, GetQuestionVarOffset(*control), control->standardDefault));
    }
  }
}

Status ReloadSetupEngineData() {
  if (const Status status = RebuildSetupTables(); Failed(status)) return status;
  if (const Status status = LoadDefaultsAndValues(); Failed(status)) return status;
  InvokeCallbackForAll(CallbackKind::kRetrieve);
  CompleteEngineSetupVariable();
  FreeVariableSnapshot();
  return EFI_SUCCESS;
}

}  // namespace zentor
