// Applies the default values that the forms give their questions.
#pragma once

#include "engine/setup_tables.h"
#include "engine/value_cache.h"

namespace zentor {

enum class DefaultKind { kStandard, kManufacturing };

// The stored values, overlaid with the defaults of the questions on other drivers' variables.
ValueCache LoadControlDefaults(DefaultKind kind);

// What a reset button does: gives the questions of the control's page their values of one default store.
efi::Status ApplyDefaultStore(const ControlRecord& control, uint16_t storeId);

}  // namespace zentor
