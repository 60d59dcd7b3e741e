// What the engine, the boot manager and the GUI's loop call of the graphical setup. Implemented in frontend/.
#pragma once

#include <span>

#include "efi/types.h"

namespace zentor {

// One whole visit. EFI_NOT_FOUND without a graphics output or a pointer device. When the way out asks
// for a reset, this does not return.
efi::Status RunGraphicalSetup();

// Announces setup and runs HOOK_ENTER_SETUP; only the first call of a boot does anything.
void OnSetupEnter();

// Shows the page that a handler has asked for, if any, and the values that changed elsewhere.
void ServePageRequest();

// A driver's SendForm from one of its callbacks: shows the form sets as pages of the visit, from the form
// (the first one for 0), and returns when the user has left them. EFI_UNSUPPORTED when the advanced page is
// not showing an engine page.
efi::Status ShowFormsInVisit(std::span<const efi::HiiHandle> handles, uint16_t formId);

}  // namespace zentor
