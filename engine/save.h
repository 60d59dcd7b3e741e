// The operations that end editing or replace every value: save, discard and load defaults.
#pragma once

#include <optional>
#include <vector>

#include "efi/types.h"
#include "engine/value_cache.h"
#include "include/message_record.h"

namespace zentor {

extern bool gExitRequested;  // Values were saved in this visit, so a pending reset outlives a discard.
extern bool gResetRequired;  // Leaving setup ends in a reset.
extern bool gLoadingDefaults;

// The variable of this varstore tells the forms whether a reset is pending, in its first 16 bits.
inline constexpr uint32_t kResetPendingVarStoreId = 0xF017;

// Writes every variable. EFI_ABORTED when a form's no-submit check refused (its message has been shown
// and nothing written); else the first failure of a write, the other variables having been written
// and the failed ones, listed in `failed`, keeping their edits.
efi::Status SaveChangesNow(std::vector<VariableIndex>* failed = nullptr);

// Whether a save puts this variable's cached value in a store: a variable that has no store, or no
// driver to take it, keeps what it holds there, whatever the cache says.
bool SaveWritesVariable(VariableIndex index);

// Writes one variable from the cache, in the form in which a save stores it.
efi::Status SaveVariable(VariableIndex index);

// These ask in a text-mode box first, and answer whether the operation was carried out. A save that fails
// says so in a box, and one that stored a part keeps the reset that the part needs.
bool SaveChangesWithConfirm(std::optional<Confirmation> question);
bool SaveChangesAndExit();
// The two that load the previous values say in a box when the language could not be put back.
bool DiscardChangesAndExit();
void LoadPreviousValuesWithConfirm();

// After the cache was written behind the questions' backs, as a loaded profile does: a question that needs a
// reset and now holds another value than in `before` makes the reset due, as the same change by hand does.
void NoteReplacedValues(const ValueCache& before);

// Writes back the language as last saved, which its question stores as soon as it is chosen; where the store
// held none, the one chosen is deleted. Without a copy that could be read the store keeps what it holds. On
// success the cache holds the language put back.
efi::Status PutBackSavedLanguage();

// EFI_ABORTED when the user declined. The values are loaded even when the language could not be put back;
// that failure is returned, and the cache then holds the language that the store kept.
efi::Status LoadPreviousValues(bool confirm = false);

// Callers go through RunLoadDefaultsHook, so that a board can replace this.
void LoadOptimizedDefaults(const ValueCache& defaults, std::optional<Confirmation> question = {});

}  // namespace zentor
