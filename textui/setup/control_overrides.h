// The board's changes to the text-mode date, time and numeric controls. Once installed they hold for all
// such controls, old and new, for the rest of the boot.
#pragma once

namespace zentor {

bool ControlOverridesInstalled();

}  // namespace zentor
