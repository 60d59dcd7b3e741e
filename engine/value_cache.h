// The values that setup shows and edits: one buffer for each variable, read from its store and written
// back only when the user saves.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "base/bytes.h"
#include "efi/types.h"
#include "include/setup_variables.h"

namespace zentor {

// One entry for each variable index. An empty entry has no value; an empty cache is not loaded.
using ValueCache = std::vector<Bytes>;

extern ValueCache gValueCache;
extern ValueCache gStdDefaultsCache;
extern ValueCache gMfgDefaultsCache;

// The language as last saved. A language change reaches NVRAM at once, so discarding needs this.
extern Bytes gVariableOneNvramCopy;

extern bool gValuesChanged;

// Rebuilds `gValueCache` from the stores. A variable without a stored value takes its entry in `defaults`.
efi::Status LoadVariableCache(const ValueCache* defaults = nullptr);

// The stored value of every variable. Once setup is over, the values last read are reused.
ValueCache BuildNvramSnapshot();
void FreeVariableSnapshot();

// A variable's value from its store; empty when it has none.
Bytes ReadVariableByIndex(VariableIndex index);
// Writes the store, then reloads the cache entry from it.
efi::Status WriteVariableByIndex(VariableIndex index, ByteSpan value);
// Writes the store and leaves the cache alone. The index must be valid.
efi::Status WriteVariableStore(VariableIndex index, ByteSpan value);

// The boot, driver and legacy orders, whose cached form has markers in place of disabled entries.
bool IsOrderVariable(VariableIndex index);
void MarkDisabledOrderEntries();

// Both keep the old value when the store has none.
void RefreshCacheEntry(Bytes& entry, VariableIndex index);
void ReloadCachedVariable(VariableIndex index);

// Byte access without side effects. Reading past an entry gives zeros; writing past it grows it.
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
