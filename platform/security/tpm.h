// Keeps the TPM part of the board's settings true to the TPM driver's state.
#pragma once

namespace zentor {

// HOOK_DEFAULTS_LOADED: these bytes report facts, so the defaults must not stay in them.
void RefreshTpmSettings();

}  // namespace zentor
