// The start menu: five large buttons, in an order that the user chooses by dragging.
#pragma once

#include "efi/types.h"

namespace zentor {

// Makes the start menu the current page and shows it.
void ShowStartMenu();

// The numbers of all buttons, each once: those that the variable names, then the others.
std::vector<uint16_t> ParseStartMenuOrder(efi::ByteSpan variable);

// Stores the order of the buttons; part of every save. Fails only when a change could not be stored.
efi::Status WriteStartMenuOrder();

}  // namespace zentor
