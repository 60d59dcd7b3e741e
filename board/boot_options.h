// The boot manager's upkeep of the Boot#### variables at every start.
#pragma once

namespace board {

// Adds an option for each volume that has the default loader and no option yet, and drops the options through
// which the virtual PC's firmware offers its own programs.
void RefreshBootOptions();

}  // namespace board
