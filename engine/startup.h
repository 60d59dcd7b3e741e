// Bringing the engine up when the driver is loaded, and releasing its tables and values.
#pragma once

#include "efi/types.h"

namespace zentor {

// Shows nothing: setup is entered later, from the POST flow or from SendForm.
efi::Status SetupEngineEntry();

// Closes the forms and frees the tables and the value cache; returns `status`.
efi::Status UnloadSetupEngine(efi::Status status);

}  // namespace zentor
