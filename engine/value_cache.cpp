#include "engine/value_cache.h"

#include <algorithm>
#include <map>
#include <utility>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "engine/config_routing.h"
#include "engine/hooks.h"
#include "engine/post_state.h"
#include "engine/setup_tables.h"
#include "include/boot_order.h"
#include "include/languages.h"
#include "include/passwords.h"

namespace zentor {

ValueCache gValueCache;
ValueCache gStdDefaultsCache;
ValueCache gMfgDefaultsCache;
Status gStdDefaultsStatus = EFI_SUCCESS;
Bytes gVariableOneNvramCopy;
bool gNoLanguageSaved = false;
bool gValuesChanged = false;

namespace {

ValueCache gNvramSnapshot;
// Why the variables that the snapshot, and `gValueCache`, lack could not be read.
std::map<VariableIndex, Status> gSnapshotUnreadable;
std::map<VariableIndex, Status> gUnreadable;

efi::VariableName NameOf(const VariableRecord& record) { return {record.name, record.guid}; }

// The engine and the pages keep their own bookkeeping in these; writing them is no change by the user.
bool IsBookkeeping(VariableIndex index) {
  constexpr VariableIndex kExitCommandsVariable = 17, kHealthControllerCountVariable = 20,
                          kLastReservedVariable = 30;
  const auto within = [index](VariableIndex first, VariableIndex last) {
    return index >= first && index <= last;
  };
  return index == kSpecialControlTextsVariable || index == kDriverOptionCountVariable ||
         within(kDeleteBootOptionVariable, kLegacyDeviceCountVariable) ||
         within(kExitCommandsVariable, kHealthControllerCountVariable) ||
         within(kAddDriverOptionVariable, kLastReservedVariable);
}

// Null for an unknown variable, or while the cache is not loaded.
Bytes* FindEntry(ValueCache& cache, VariableIndex index) {
  if (cache.empty() || index >= gVariableList.size()) return nullptr;
  if (index >= cache.size()) cache.resize(gVariableList.size());
  return &cache[index];
}

std::optional<size_t> FindLanguageIndex(ByteSpan value) {
  const std::string code = ByteReader(value).Ascii(value.size());
  for (size_t i = 0; i < gLanguageList.size(); ++i) {
    if (gLanguageList[i].code == code) return i;
  }
  return std::nullopt;
}

// A form set's driver that lacks the store, or does not understand the request, has no value for it;
// any other failure says nothing of what it holds, nor does an answer of its that cannot be read.
bool IsStoreFault(Status status) {
  return Failed(status) && status != EFI_NOT_FOUND && status != EFI_INVALID_PARAMETER &&
         status != EFI_UNSUPPORTED;
}

efi::Stored<Bytes> ExtractStored(const VariableRecord& record) {
  Bytes value;
  Status status = ExtractVariableConfig(record, 0, record.size, value);
  if (IsStoreFault(status)) status = ExtractVariableConfig(record, 0, record.size, value);
  if (Succeeded(status)) return efi::Stored<Bytes>::Found(std::move(value));
  return IsStoreFault(status) ? efi::Stored<Bytes>::Unreadable(status) : efi::Stored<Bytes>::Absent();
}

// The cached form of an order names its disabled entries by a marker; any other variable is left as it is.
void MarkDisabledEntries(VariableIndex index, Bytes& entry) {
  switch (index) {
    case kBootOrderVariable: return MarkDisabledBootOptions(entry);
    case kDriverOrderVariable: return MarkDisabledDriverOptions(entry);
    case kLegacyOrderVariable: return MarkDisabledLegacyDevices(entry);
    default: return;
  }
}

// Reads an entry of `gValueCache` again. A value that can be read now ends its being unreadable; one that
// is absent now does too, and the entry starts empty as a missing one does. False when the store could not
// be read.
bool RereadEntry(VariableIndex index) {
  Bytes* entry = FindEntry(gValueCache, index);
  if (!entry) return true;
  efi::Stored<Bytes> stored = ReadStoredByIndex(index);
  if (stored.unreadable()) {
    if (entry->empty()) gUnreadable.insert_or_assign(index, stored.status());
    return false;
  }
  gUnreadable.erase(index);
  // Copied, not moved: other drivers hold pointers into entries whose size does not change. An order read
  // anew is left as a load leaves it, with its disabled entries marked.
  if (stored.found() && !stored.value().empty()) {
    *entry = stored.value();
    MarkDisabledEntries(index, *entry);
  }
  return true;
}

// The whole new value of the language or of an order after a question chose `choice`; empty when there
// is no such choice.
Bytes TranslateSpecialValue(VariableIndex index, size_t offset, uint16_t choice) {
  switch (index) {
    case kBootOrderVariable: return ApplyBootOrderChange(choice, offset);
    case kDriverOrderVariable: return ApplyDriverOrderChange(choice, offset);
    case kLegacyOrderVariable: return ApplyLegacyOrderChange(choice, offset);
    default:
      return choice < gLanguageList.size() ? ByteWriter().Asciiz(gLanguageList[choice].code).Take() : Bytes();
  }
}

}  // namespace

bool IsOrderVariable(VariableIndex index) {
  return index == kBootOrderVariable || index == kLegacyOrderVariable || index == kDriverOrderVariable;
}

Status WriteVariableStore(VariableIndex index, ByteSpan value) {
  const VariableRecord& record = gVariableList[index];
  if (record.neverWritten || record.cacheOnly) return EFI_SUCCESS;
  if (!IsEngineOwnedVariable(index, record)) return RouteVariableConfig(record, value);
  return efi::WriteVariable(NameOf(record), record.attributes ? record.attributes : efi::kNvBsRt, value);
}

void MarkDisabledOrderEntries() {
  for (const VariableIndex index : {kBootOrderVariable, kDriverOrderVariable, kLegacyOrderVariable}) {
    if (Bytes* order = FindEntry(gValueCache, index)) MarkDisabledEntries(index, *order);
  }
}

efi::Stored<Bytes> ReadStoredByIndex(VariableIndex index) {
  if (index >= gVariableList.size()) return efi::Stored<Bytes>::Absent();
  const VariableRecord& record = gVariableList[index];
  // The forms learn the access level from this variable, and a store that refused it, or lost it, must not
  // make a user an administrator: what they read is the level that setup itself holds.
  if (index == kSystemAccessVariable && gAccessLevel != ACCESS_LEVEL_NONE) {
    Bytes value(std::max<size_t>(record.size, 1));
    value[0] = std::byte{gAccessLevel == ACCESS_LEVEL_USER};
    return efi::Stored<Bytes>::Found(std::move(value));
  }
  if (record.cacheOnly) {
    Bytes value = GetCachedVariableCopy(index);
    return value.empty() ? efi::Stored<Bytes>::Absent() : efi::Stored<Bytes>::Found(std::move(value));
  }
  if (IsEngineOwnedVariable(index, record)) return efi::ReadStored(NameOf(record));
  // Without its form set a variable has no driver that could hold it.
  if (!record.formSet) return efi::Stored<Bytes>::Absent();
  return ExtractStored(record);
}

Bytes ReadVariableByIndex(VariableIndex index) {
  efi::Stored<Bytes> stored = ReadStoredByIndex(index);
  return stored.found() ? std::move(stored.value()) : Bytes();
}

bool IsUnreadableVariable(VariableIndex index) { return gUnreadable.contains(index); }

Status ReadAgainIfUnreadable(VariableIndex index) {
  if (IsUnreadableVariable(index)) RereadEntry(index);
  return UnreadableStatus(index);
}

void MarkUnreadable(VariableIndex index, Status why) {
  Bytes* entry = FindEntry(gValueCache, index);
  if (!entry) return;
  // Cleared, not replaced: other drivers hold pointers into entries, and a later read fills this storage.
  entry->clear();
  gUnreadable.insert_or_assign(index, why);
}

Status UnreadableStatus(VariableIndex index) {
  const auto found = gUnreadable.find(index);
  return found == gUnreadable.end() ? EFI_SUCCESS : found->second;
}

Status WriteVariableByIndex(VariableIndex index, ByteSpan value) {
  if (value.empty() || index >= gVariableList.size()) return EFI_INVALID_PARAMETER;
  const Bytes written = ToBytes(value);  // `value` may lie in the entry
  if (const Status status = WriteVariableStore(index, written); Failed(status)) return status;
  FreeVariableSnapshot();
  if (gValueCache.empty() && Failed(LoadVariableCache())) return EFI_SUCCESS;
  // A store that took the write holds it, though it may not be read back just now.
  const VariableRecord& record = gVariableList[index];
  if (!RereadEntry(index) && !record.neverWritten && !record.cacheOnly) {
    if (Bytes* entry = FindEntry(gValueCache, index)) {
      *entry = written;
      // The cached form of an order has markers in place of its disabled entries, as a save expects.
      MarkDisabledEntries(index, *entry);
    }
    gUnreadable.erase(index);
  }
  return EFI_SUCCESS;
}

ValueCache BuildNvramSnapshot() {
  if (gNvramSnapshot.size() != gVariableList.size() || gPostStatus <= PostStatus::kSetup) {
    ValueCache values;
    std::map<VariableIndex, Status> unreadable;
    for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
      efi::Stored<Bytes> stored = ReadStoredByIndex(index);
      if (stored.unreadable()) unreadable.emplace(index, stored.status());
      values.push_back(stored.found() ? std::move(stored.value()) : Bytes());
    }
    gNvramSnapshot = std::move(values);
    gSnapshotUnreadable = std::move(unreadable);
  } else if (Bytes* pageCount = FindEntry(gNvramSnapshot, kDynamicPageCountVariable)) {
    RefreshCacheEntry(*pageCount, kDynamicPageCountVariable);
  }
  return gNvramSnapshot;
}

void FreeVariableSnapshot() {
  gNvramSnapshot.clear();
  gSnapshotUnreadable.clear();
}

ValueCache ReadFreshNvramSnapshot() {
  FreeVariableSnapshot();
  return BuildNvramSnapshot();
}

Status LoadVariableCache(const ValueCache* defaults) {
  if (gVariableList.empty()) return EFI_NOT_READY;
  if (!gValueCache.empty()) FreeVariableSnapshot();
  return LoadVariableCacheFromSnapshot(defaults);
}

Status LoadVariableCacheFromSnapshot(const ValueCache* defaults) {
  if (gVariableList.empty()) return EFI_NOT_READY;
  gValueCache.clear();
  gValueCache = BuildNvramSnapshot();
  gUnreadable = gSnapshotUnreadable;
  // A default in place of a value that could not be read would be shown, and saved, as the stored one.
  for (VariableIndex index = 0; defaults && index < std::min(defaults->size(), gValueCache.size()); ++index) {
    if (gValueCache[index].empty() && !IsUnreadableVariable(index)) gValueCache[index] = (*defaults)[index];
  }
  MarkDisabledOrderEntries();
  return EFI_SUCCESS;
}

void LoadAddedVariables(VariableIndex first) {
  for (VariableIndex index = first; index < gVariableList.size() && index < gValueCache.size(); ++index) {
    efi::Stored<Bytes> stored = ReadStoredByIndex(index);
    if (stored.unreadable()) {
      gUnreadable.insert_or_assign(index, stored.status());
    } else {
      gUnreadable.erase(index);
    }
    gValueCache[index] = stored.found() ? std::move(stored.value()) : Bytes();
  }
}

void RefreshCacheEntry(Bytes& entry, VariableIndex index) {
  // Copied, not moved: other drivers hold pointers into entries whose size does not change.
  if (const Bytes value = ReadVariableByIndex(index); !value.empty()) entry = value;
}

void ReloadCachedVariable(VariableIndex index) {
  if (gValueCache.empty() && Failed(LoadVariableCache())) return;
  RereadEntry(index);
}

Status ReadValueCache(ValueCache& cache, VariableIndex index, size_t offset, MutableByteSpan out) {
  Bytes* entry = FindEntry(cache, index);
  if (!entry || out.empty()) return EFI_INVALID_PARAMETER;
  const bool isCurrent = &cache == &gValueCache;
  if (entry->empty() && isCurrent) {
    RereadEntry(index);
  } else if (entry->empty()) {
    RefreshCacheEntry(*entry, index);
  }
  if (isCurrent && IsUnreadableVariable(index)) return UnreadableStatus(index);
  // A cache-only variable has no store that could lack it; it starts as zeros.
  if (entry->empty() && !gVariableList[index].cacheOnly) return EFI_INVALID_PARAMETER;

  std::fill(out.begin(), out.end(), std::byte{0});
  if (offset < entry->size()) {
    std::copy_n(entry->begin() + offset, std::min(out.size(), entry->size() - offset), out.begin());
  }
  return EFI_SUCCESS;
}

Status WriteValueCache(ValueCache& cache, VariableIndex index, size_t offset, ByteSpan value) {
  Bytes* entry = FindEntry(cache, index);
  if (!entry || value.empty()) return EFI_INVALID_PARAMETER;
  // A few bytes over a value that could not be read would be saved as the whole of it.
  if (&cache == &gValueCache) {
    if (const Status status = ReadAgainIfUnreadable(index); Failed(status)) return status;
  }
  const Bytes copy = ToBytes(value);  // `value` may lie in the entry that is about to grow.
  entry->resize(std::max(entry->size(), offset + copy.size()));
  std::copy(copy.begin(), copy.end(), entry->begin() + offset);
  return EFI_SUCCESS;
}

Status GetQuestionValue(VariableIndex index, size_t offset, MutableByteSpan out, bool fromDefaults) {
  ValueCache& cache = fromDefaults || gValueCache.empty() ? gStdDefaultsCache : gValueCache;
  if (const Status status = ReadValueCache(cache, index, offset, out); Failed(status)) return status;
  if (index == kLanguageVariable) {
    if (const auto language = FindLanguageIndex(cache[index])) StoreLittleEndian(out, *language);
  }
  return EFI_SUCCESS;
}

Status SetQuestionValueSilent(VariableIndex index, size_t offset, ByteSpan value) {
  const bool isChoice =
      index == kLanguageVariable || (IsOrderVariable(index) && value.size() <= sizeof(uint16_t));
  if (!isChoice) return WriteValueCache(gValueCache, index, offset, value);

  if (value.empty() || !FindEntry(gValueCache, index)) return EFI_INVALID_PARAMETER;
  // The new order or language is made from the cached one.
  if (const Status status = ReadAgainIfUnreadable(index); Failed(status)) return status;
  Bytes whole = TranslateSpecialValue(index, offset, static_cast<uint16_t>(LoadLittleEndian(value)));
  if (whole.empty()) return EFI_INVALID_PARAMETER;
  gValueCache[index] = std::move(whole);
  return EFI_SUCCESS;
}

Status SetQuestionValue(VariableIndex index, size_t offset, ByteSpan value) {
  Status status = SetQuestionValueSilent(index, offset, value);
  if (Failed(status)) return status;
  // Other drivers' strings follow the stored language, so it cannot wait for a save.
  if (index == kLanguageVariable) status = WriteVariableByIndex(index, GetCachedVariableCopy(index));
  if (!IsBookkeeping(index)) {
    InvokeHook(HOOK_VALUE_CHANGED);
    gValuesChanged = true;
  }
  return status;
}

std::optional<uint64_t> GetQuestionNumber(VariableIndex index, size_t offset, size_t width,
                                          bool fromDefaults) {
  Bytes value(width);
  if (Failed(GetQuestionValue(index, offset, value, fromDefaults))) return std::nullopt;
  return LoadLittleEndian(value);
}

Status SetQuestionNumber(VariableIndex index, size_t offset, size_t width, uint64_t value) {
  Bytes bytes(width);
  StoreLittleEndian(bytes, value);
  return SetQuestionValue(index, offset, bytes);
}

Bytes GetCachedVariableCopy(VariableIndex index) {
  return index < gValueCache.size() ? gValueCache[index] : Bytes();
}

Bytes GetVariableValue(VariableIndex index) {
  Bytes value = GetCachedVariableCopy(index);
  return value.empty() ? ReadVariableByIndex(index) : value;
}

MutableByteSpan CachedVariableBytes(const efi::VariableName& variable) {
  const auto index = FindVariableByName(variable);
  Bytes* entry = index ? FindEntry(gValueCache, *index) : nullptr;
  return entry ? MutableByteSpan(*entry) : MutableByteSpan();
}

std::optional<VariableIndex> FindVariableByName(const efi::VariableName& variable) {
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    if (gVariableList[index].name == variable.name && gVariableList[index].guid == variable.vendor)
      return index;
  }
  return std::nullopt;
}

std::optional<VariableIndex> FindVariableByVarStoreId(uint32_t varStoreId) {
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    if (gVariableList[index].varStoreId == varStoreId) return index;
  }
  return std::nullopt;
}

}  // namespace zentor
