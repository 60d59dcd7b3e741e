// The two overclocking profiles of the fitted memory. The choice is a field of the cached setup variable,
// so it is saved, discarded and reset with the other settings.
#pragma once

namespace board {

void InstallDramProfiles();

}  // namespace board
