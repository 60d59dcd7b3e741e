// How setup main opens the BIOS flash utility when the platform asks for it. Implemented in update/.
#pragma once

#include "efi/types.h"

namespace zentor {

// Shows the utility over the current page.
efi::Status EnterFlashUtility();

}  // namespace zentor
