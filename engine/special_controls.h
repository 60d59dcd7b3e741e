// Controls that do something other than edit a value: boot a device, run an exit command, start a
// file, or pick the drive or device group that a sub-page shows.
#pragma once

#include <span>

#include "engine/setup_tables.h"
#include "include/exit_commands.h"

namespace zentor {

struct ExitCommandRow {
  ExitCommand command;
  void (*handler)();
};

// Filled in by the driver's wiring.
extern const std::span<const ExitCommandRow> kExitCommandTable;

// Does nothing for a command without a row.
void RunExitCommand(ExitCommand command);

// Makes the n-th legacy boot group the one being edited and publishes its device count to the forms.
void OpenLegacyGroup(uint16_t index);

// Publishes it again, after the cached values were replaced.
void PublishLegacyDeviceCount();

// Starts the record's firmware file, else the first of its paths that can be started.
bool LaunchSpecialFile(const SpecialVariableRecord& record);

// The text-mode action of a control. True when setup should leave the page.
bool ExecuteSpecialControl(ControlRecord& control);

}  // namespace zentor
