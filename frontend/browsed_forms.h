// The ways out of forms that a driver shows with SendForm from one of its callbacks.
#pragma once

#include <optional>

#include "efi/protocols/hii.h"

namespace zentor {

// Esc at the form that such a call opened with: true when that ends the call.
bool LeaveBrowsedFormsAtEntry();

// The driver's EXIT or SUBMIT from one of those forms ends the call, with the values of all of its form
// sets dropped or stored. Empty when the request is not for such a call.
std::optional<efi::Status> LeaveBrowsedForms(efi::BrowserActionRequest request);

}  // namespace zentor
