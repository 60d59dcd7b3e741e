// Gotos that do more than open a page: they boot a device, run an exit command, start a file, or choose the
// drive, device group or driver that their page is about.
#pragma once

namespace zentor {

struct ControlRecord;

// True when that was all, so that the goto's page is not to be opened.
bool ExecuteSpecialControlGui(ControlRecord& control);

}  // namespace zentor
