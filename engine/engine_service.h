// The engine's two small boundaries: the service protocol it offers, and the outside UI provider it
// hands boxes and prompts to when there is one.
#pragma once

#include "include/protocols/board_status.h"
#include "include/protocols/ui_provider.h"

namespace zentor {

extern PlatformStatusProtocol* gPlatformStatusProtocol;

void InstallEngineServiceProtocol();
void UninstallEngineServiceProtocol();

// The provider, told again where the engine's data is; null when there is none.
UiProviderProtocol* ConnectUiProvider();

}  // namespace zentor
