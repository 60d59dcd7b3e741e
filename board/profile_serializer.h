// The board's user profiles: a profile file is its "Setup" variable behind a header that says whose it is.
#pragma once

#include "efi/types.h"

namespace board {

// Opens the setup's user-profile page with this board's serializer. For a form's callback.
efi::Status LaunchUserProfile();

}  // namespace board
