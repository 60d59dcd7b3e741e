// What a list box and the front end's modal dialogs share: while the list pop-up runs its loop, a row
// that is chosen ends that loop and sends no event. A list box in any other dialog reports its rows.
#pragma once

#include <cstdint>

namespace zentor {

inline bool gModalDialogActive = false;
inline bool gListPopupActive = false;  // the list pop-up's own loop runs
inline uint16_t gListPopupResult = 0;  // the row chosen last
inline bool gListPopupChosen = false;  // a row ended the loop

}  // namespace zentor
