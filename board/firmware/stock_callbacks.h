// Setup takes EFI_UNSUPPORTED from a CHANGING callback as a refusal. The stock firmware's drivers give that
// answer whenever they have no opinion, so none of their interactive questions could ever be changed.
#pragma once

namespace board {

// Turns that answer into consent, for every Config Access protocol that is or will be installed.
void AdaptStockCallbacks();

}  // namespace board
