// Announcing milestones of the POST and setup flow to other drivers.
#pragma once

#include "efi/types.h"

namespace zentor {

// Signalled just before a save writes the variables; listeners may still change the cache.
inline constexpr efi::Guid kBeforeSaveMilestone = "F7AE935C-E0CF-42C6-A634-E92D73AEB107"_guid;

// Installs and at once uninstalls a null interface, which runs every protocol-notify listener of the GUID.
void SignalProtocolEvent(const efi::Guid& milestone);

}  // namespace zentor
