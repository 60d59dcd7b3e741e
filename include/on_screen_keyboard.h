// What the edit boxes and the pages need of the on-screen keyboard. The front end implements it;
// without a keyboard driver none of it does anything.
#pragma once

#include "include/protocols/on_screen_keyboard.h"

namespace zentor {

// A click on an edit box: sets the layout, and shows the keyboard unless the header's button already has.
void ShowOnScreenKeyboardForEditBox(OnScreenKeyboardMode mode);
// Hides a keyboard that an edit box asked for, and takes the layout back.
void HideOnScreenKeyboard();
// The user holds the keyboard's frame, so a release outside the edit box does not hide it.
bool IsOnScreenKeyboardPressed();

// The header's keyboard button.
efi::Status ToggleOnScreenKeyboard();
// For each page that is shown: the keyboard gives way to a dialog that takes no text and returns after it.
void UpdateOnScreenKeyboardForPage(bool pageHidesKeyboard);
// For each position that the pointer source reads. If true, the GUI must not see the buttons.
bool OnScreenKeyboardTakesPointer(int x, int y);
// At the end of a visit.
void DisconnectOnScreenKeyboard();

}  // namespace zentor
