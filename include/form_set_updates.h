// What the GUI's main loop calls of the engine between two of its passes. Implemented in engine/ifr/.
#pragma once

namespace zentor {

// Takes in the form sets that drivers have added, changed or removed. Cheap when there are none.
void ApplyFormSetUpdates();

// Reads again the questions whose REFRESH_ID event groups were signalled since the last call.
void RefreshSignalledControls();

}  // namespace zentor
