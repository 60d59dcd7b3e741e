// The values that setup shows and edits: one buffer for each variable, read from its store and written
// back only when the user saves.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "base/bytes.h"
#include "efi/types.h"
#include "efi/variables.h"
#include "include/setup_variables.h"

namespace zentor {

// One entry for each variable index. An empty entry has no value; an empty cache is not loaded.
using ValueCache = std::vector<Bytes>;

extern ValueCache gValueCache;
extern ValueCache gStdDefaultsCache;
extern ValueCache gMfgDefaultsCache;

// EFI_SUCCESS, or why the board's stored standard defaults could not be read when `gStdDefaultsCache` was
// loaded; the cache then holds no defaults that may be applied.
extern efi::Status gStdDefaultsStatus;

// The language as last saved. A language change reaches NVRAM at once, so discarding needs this.
extern Bytes gVariableOneNvramCopy;
// The store held no language when it was last saved; an empty copy may also be one that could not be read.
extern bool gNoLanguageSaved;

extern bool gValuesChanged;

// Rebuilds `gValueCache` from the stores. A variable without a stored value takes its entry in `defaults`;
// one whose store could not be read stays empty and unreadable.
efi::Status LoadVariableCache(const ValueCache* defaults = nullptr);
// The same from the values that `ReadFreshNvramSnapshot` has just read, when no write has come since.
efi::Status LoadVariableCacheFromSnapshot(const ValueCache* defaults);

// The stored value of every variable. Once setup is over, the values last read are reused.
ValueCache BuildNvramSnapshot();
// Reads every store anew, and keeps what it read as the snapshot.
ValueCache ReadFreshNvramSnapshot();
void FreeVariableSnapshot();

// A variable's value from its store: found, absent, or unreadable. Another driver's store that fails for
// another reason than a missing value is unreadable as well.
efi::Stored<Bytes> ReadStoredByIndex(VariableIndex index);
// The same where "none" and "could not be read" need not be told apart: empty for both.
Bytes ReadVariableByIndex(VariableIndex index);

// The variable's store could not be read when the cache was loaded, nor since. Its entry is empty and
// refuses writes, and a save leaves the store as it is: nothing derived from that read may reach it.
bool IsUnreadableVariable(VariableIndex index);
// Why, or EFI_SUCCESS for a variable that is not unreadable.
efi::Status UnreadableStatus(VariableIndex index);
// Reads the store of a variable that is unreadable once more; why it stays so, else EFI_SUCCESS.
efi::Status ReadAgainIfUnreadable(VariableIndex index);
// For a value that setup can no longer vouch for, as its store failed where it was read again: the entry is
// emptied and unreadable for `why`, as if the store had failed when the cache was loaded.
void MarkUnreadable(VariableIndex index, efi::Status why);
// Writes the store, then reloads the cache entry from it.
efi::Status WriteVariableByIndex(VariableIndex index, ByteSpan value);
// Writes the store and leaves the cache alone. The index must be valid.
efi::Status WriteVariableStore(VariableIndex index, ByteSpan value);

// Reads the entries of variables from `first` on, which a form set added, as loading the cache does.
void LoadAddedVariables(VariableIndex first);

// The boot, driver and legacy orders, whose cached form has markers in place of disabled entries.
bool IsOrderVariable(VariableIndex index);
void MarkDisabledOrderEntries();

// Both keep the old value when the store has none or could not be read. The second also tells whether
// the variable could be read: an unreadable one that reads now is unreadable no more.
void RefreshCacheEntry(Bytes& entry, VariableIndex index);
void ReloadCachedVariable(VariableIndex index);

// Byte access without side effects. Reading past an entry gives zeros; writing past it grows it. An
// unreadable variable of `gValueCache` is read once more; if it still cannot be read, both fail with why.
efi::Status ReadValueCache(ValueCache& cache, VariableIndex index, size_t offset, std::span<std::byte> out);
efi::Status WriteValueCache(ValueCache& cache, VariableIndex index, size_t offset, ByteSpan value);

// A question's bytes. The language variable reads and writes as an index into the language list, and
// a write to one slot of an order variable reorders the whole list.
efi::Status GetQuestionValue(VariableIndex index, size_t offset, std::span<std::byte> out,
                             bool fromDefaults = false);
efi::Status SetQuestionValue(VariableIndex index, size_t offset, ByteSpan value);
// Changes the cache only: nothing is stored, marked as changed or announced.
efi::Status SetQuestionValueSilent(VariableIndex index, size_t offset, ByteSpan value);

// The same for a little-endian number of 1 to 8 bytes.
std::optional<uint64_t> GetQuestionNumber(VariableIndex index, size_t offset, size_t width,
                                          bool fromDefaults = false);
efi::Status SetQuestionNumber(VariableIndex index, size_t offset, size_t width, uint64_t value);

// Empty when the variable has no cached value.
Bytes GetCachedVariableCopy(VariableIndex index);
// The cached value, else the stored one.
Bytes GetVariableValue(VariableIndex index);

// The cache's own bytes of the first variable with this name and GUID; empty when there are none.
std::span<std::byte> CachedVariableBytes(const efi::VariableName& variable);

std::optional<VariableIndex> FindVariableByName(const efi::VariableName& variable);
std::optional<VariableIndex> FindVariableByVarStoreId(uint32_t varStoreId);

}  // namespace zentor
