// Offers the setup service protocol to other drivers.
#pragma once

namespace zentor {

// A handler of HOOK_SETUP_ENTERED.
void InstallSetupServiceProtocol();

}  // namespace zentor
