// The seam through which the setup service protocol opens the user-profile page in update/.
#pragma once

#include "include/protocols/setup_service.h"

namespace zentor {

// Runs the page until the user leaves it. gFileSystemTable must hold at least one USB volume.
void RunUserProfilePage(ProfileCallback serializer);

}  // namespace zentor
