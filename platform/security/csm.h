// Hook handlers for the compatibility support module: its state follows Secure Boot unless the user
// chose one, and the legacy BIOS region gets the tables that older loaders look for there.
#pragma once

namespace zentor {

// HOOK_SETUP_ENTERED: arranges for each save of the visit to settle the CSM state.
void RegisterCsmSettingsHandler();

// HOOK_BEFORE_EFI_BOOT, and HOOK_BEFORE_LEGACY_BOOT, which takes the copy away again.
void CopyTablesToLegacyRegion();
void ClearLegacyRegion();

}  // namespace zentor
