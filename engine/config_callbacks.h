// Tells a form set's driver, through its Config Access protocol, what happens to its questions.
//
// A change by the user is SaveControlOldValue, then the write to the cache, then InvokeConfigCallback.
// The driver is offered the new value while the cache holds the old one, which stays if it refuses, and
// comes back if it refuses only once the value was taken.
#pragma once

#include <string_view>
#include <vector>

#include "engine/setup_tables.h"
#include "engine/value_cache.h"

namespace zentor {

enum class CallbackKind {
  kChange = 1,  // CHANGING and, unless the driver refuses, CHANGED.
  kRetrieve = 2,
  kFormOpen = 3,
  kFormClose = 4,
  kStandardDefault = 0x1000,
  kManufacturingDefault = 0x1001,
};

// The number of entries of the ordered list being changed; 0 for all its containers.
extern uint16_t gOrderedListEntryCount;

// For the next InvokeConfigCallback. Null only forgets.
void SaveControlOldValue(const ControlRecord* control);
// A PASSWORD's new text in the clear, which the cache does not hold.
void SaveControlOldString(const ControlRecord* control, std::u16string_view text);

efi::Status InvokeConfigCallback(const ControlRecord& control, CallbackKind kind = CallbackKind::kChange);
void InvokeCallbackForAll(CallbackKind kind);
// What each store held when it was read again: its value, or that it held none.
struct StoresReadAgain {
  ValueCache values;  // nothing for one that was missing or could not be read
  std::vector<bool> missing;
};

// FORM_OPEN for every callback question, once the values are loaded. A driver may set its values there
// through BrowserCallback, which stand, or in its own store, as it may while setup reads another of its
// stores: every store is read again, and the page shows what each driver left.
StoresReadAgain InvokeFormOpenForAll();

// CHANGING with the control's prompt id as the value.
efi::Status InvokeRefCallback(const ControlRecord& control);

// CHANGED with a 64-bit value. The driver's answer is not used.
efi::Status CallbackQuestionChanged(efi::HiiHandle formSet, uint16_t questionId, uint64_t value);

}  // namespace zentor
