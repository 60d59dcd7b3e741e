// Tells the user that the forms have outgrown the engine's tables. The build goes on afterwards.
#pragma once

namespace zentor {

void ShowUnrecoverableError(const char16_t* message);

}  // namespace zentor
