// Gives each frame of a text-mode page its content: the page's controls, the menu bar or a text area.
#pragma once

#include "textui/setup/ui_frame.h"

namespace zentor {

class UiApplication;

// EFI_INVALID_PARAMETER for a frame of an unknown type.
Status FillFrame(UiFrame& frame, const PageRecord& page, UiApplication& application);

}  // namespace zentor
