// The start menu: five large buttons, in an order that the user chooses by dragging.
#pragma once

#include "efi/types.h"

namespace zentor {

// Makes the start menu the current page and shows it.
void ShowStartMenu();

// Stores the order of the buttons; part of every save.
efi::Status WriteStartMenuOrder();

}  // namespace zentor
