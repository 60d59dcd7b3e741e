// The user's own defaults: a snapshot of the value cache in one variable, as a count and then a header
// and a value for each variable.
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "engine/defaults.h"
#include "engine/hooks.h"
#include "engine/save.h"

namespace zentor {
namespace {

constexpr size_t kNameFieldLength = kMaxVariableNameLength + 1;

struct SavedVariable {
  VariableIndex index = 0;
  Guid guid{};
  std::u16string name;
  ByteSpan value;

  bool Names(const VariableRecord& record) const { return record.guid == guid && record.name == name; }
};

// The boot lists belong to the devices that are plugged in, not to the user's settings.
bool BelongsInSnapshot(VariableIndex index) {
  return index != kUserDefaultsVariable && index != kSpecialControlTextsVariable &&
         index != kBootOrderVariable && index != kLegacyOrderVariable && index != kBootOptionCountVariable &&
         index != kBootDeviceCountVariable;
}

void WriteSavedVariable(ByteWriter& out, VariableIndex index) {
  const Bytes& value = gValueCache[index];
  std::u16string name = gVariableList[index].name.substr(0, kMaxVariableNameLength);
  name.resize(kNameFieldLength);
  out.U32(index)
      .U16(static_cast<uint16_t>(value.size()))
      .Write(gVariableList[index].guid)
      .Utf16(name)
      .Append(value);
}

SavedVariable ReadSavedVariable(ByteReader& in) {
  const VariableIndex index = in.U32();
  const size_t size = in.U16();
  return {
      .index = index, .guid = in.Read<Guid>(), .name = in.Utf16(kNameFieldLength), .value = in.Bytes(size)};
}

// Indexes shift when form sets come and go, so the saved one is only the first guess.
std::optional<VariableIndex> FindTarget(const SavedVariable& saved) {
  if (saved.index < std::min(gVariableList.size(), gValueCache.size()) &&
      saved.Names(gVariableList[saved.index]) && gValueCache[saved.index].size() == saved.value.size()) {
    return saved.index;
  }
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    if (saved.Names(gVariableList[index]) && gVariableList[index].size == saved.value.size()) return index;
  }
  return std::nullopt;
}

// Every variable that has a store but whose value could not be read would be missing from the
// snapshot, so that restoring it later would quietly keep whatever that variable then holds.
Status FirstUnreadableInSnapshot() {
  for (VariableIndex index = 0; index < std::min(gVariableList.size(), gValueCache.size()); ++index) {
    if (BelongsInSnapshot(index) && IsUnreadableVariable(index)) return UnreadableStatus(index);
  }
  return EFI_SUCCESS;
}

// The language is stored as soon as it is chosen, and so as soon as it is restored. Where the store
// refuses it the cache holds it all the same, as a chosen one, and a save stores it.
void StoreRestoredLanguage(const Bytes& before) {
  const Bytes restored = GetCachedVariableCopy(kLanguageVariable);
  if (!restored.empty() && restored != before) IgnoreError(WriteVariableByIndex(kLanguageVariable, restored));
}

}  // namespace

Status SaveUserDefaults() {
  if (const Status status = FirstUnreadableInSnapshot(); Failed(status)) return status;
  ByteWriter records;
  uint32_t count = 0;
  for (VariableIndex index = 0; index < std::min(gVariableList.size(), gValueCache.size()); ++index) {
    // Headers without a value would only bring the snapshot nearer to the firmware's size limit.
    const size_t size = gValueCache[index].size();
    if (!BelongsInSnapshot(index) || size == 0 || size > std::numeric_limits<uint16_t>::max()) continue;
    WriteSavedVariable(records, index);
    ++count;
  }
  return WriteVariableByIndex(kUserDefaultsVariable, ByteWriter().U32(count).Append(records.bytes()).Take());
}

Status RestoreUserDefaults() {
  // The snapshot, and every variable that it names, must be there: a restore in part is none of the user's.
  if (const Status status = ReadAgainIfUnreadable(kUserDefaultsVariable); Failed(status)) return status;
  const Bytes snapshot = GetCachedVariableCopy(kUserDefaultsVariable);
  if (snapshot.empty()) return EFI_SUCCESS;
  std::vector<std::pair<VariableIndex, ByteSpan>> restored;
  ByteReader in(snapshot);
  for (uint32_t left = in.U32(); left > 0; --left) {
    const SavedVariable saved = ReadSavedVariable(in);
    if (!in.ok()) break;
    const auto target = FindTarget(saved);
    if (!target || !BelongsInSnapshot(*target)) continue;
    if (const Status status = ReadAgainIfUnreadable(*target); Failed(status)) return status;
    restored.emplace_back(*target, saved.value);
  }
  const Bytes language = GetCachedVariableCopy(kLanguageVariable);
  for (const auto& [index, value] : restored) IgnoreError(WriteValueCache(gValueCache, index, 0, value));
  StoreRestoredLanguage(language);
  InvokeHook(HOOK_USER_DEFAULTS_RESTORED);
  gResetRequired = true;
  return EFI_SUCCESS;
}

}  // namespace zentor
