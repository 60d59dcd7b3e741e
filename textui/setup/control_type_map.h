// Which class shows each of the engine's control types, and what happens when such a control reports.
#pragma once

#include <memory>

#include "textui/setup/setup_control.h"

namespace zentor {

class UiApplication;

// Null for a type that has no row on a page, and for subtitles, which are plain text areas.
std::unique_ptr<SetupControl> CreateSetupControl(ControlType type, UiApplication& application);

}  // namespace zentor
