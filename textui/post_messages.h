// The part of the text screen in which POST messages are printed. Messages that come before the console stay
// in the buffer until the POST screen places the area below its logo.
#pragma once

#include "include/text_screen.h"

namespace zentor {

// Moves the area's rows up by one and blanks the last.
void ScrollPostMessageArea();

// The first call moves the area, with its newest messages, to start at `topRow`. Every call shows it.
void SetPostMessageArea(int topRow);

}  // namespace zentor
