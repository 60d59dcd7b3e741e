// What a list box and the front end's modal dialogs share: while one of them runs its loop,
// a row that is chosen ends that loop and sends no event.
#pragma once

#include <cstdint>

namespace zentor {

inline bool gModalDialogActive = false;
inline uint16_t gListPopupResult = 0;  // the row chosen last
inline bool gListPopupChosen = false;  // a row ended the loop

}  // namespace zentor
