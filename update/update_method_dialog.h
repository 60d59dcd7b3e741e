// The flash utility's first question on boards with an internet update: from a drive, or from the network?
#pragma once

namespace zentor {

// Shows the dialog over the flash utility and returns at once.
void OpenUpdateMethodDialog();

}  // namespace zentor
