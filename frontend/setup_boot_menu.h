// The list of boot devices with which a visit opens when it was asked for with the boot-menu key.
#pragma once

namespace zentor {

// Returns when the user wants setup, or when nothing could be booted.
void ShowSetupBootMenu();

}  // namespace zentor
