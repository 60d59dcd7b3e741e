// The handle database: protocols, who has opened them, and notifications of their arrival.
#pragma once

#include <functional>

#include "efi/types.h"

namespace sim {

// Told whenever a protocol is looked for and found. Null ends it.
void OnProtocolFound(std::function<void(const efi::Guid& protocol)> observer);

// Takes every instance of a protocol away, as on a platform that lacks it.
void RemoveProtocol(const efi::Guid& protocol);

// Takes a handle away with all its protocols.
void RemoveHandle(efi::Handle handle);

}  // namespace sim
