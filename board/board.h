// The virtual board: it plays the platform's boot manager and the drivers that a real board would supply.
// It is written against UEFI alone, and runs in the virtual PC and on the simulator alike.
#pragma once

#include <string_view>

#include "efi/types.h"

namespace board {

// The vendor of the board's own variables.
inline constexpr efi::Guid kBoardVariableGuid = "3F6B8D20-71C4-4E59-B0A3-D95E2C184F67"_guid;

// From power-on to the hand-over to the setup driver, which boots; returns only when that fails.
efi::Status PowerOn(efi::ByteSpan setupVolume);

// The steps of PowerOn, in its order.
void ConnectDevices();
void InstallDrivers();
efi::Status AddVolume(efi::ByteSpan volume);
efi::Status DispatchDrivers();
efi::Status HandOverToSetup();

// A line for whoever watches the board.
void Log(std::string_view line);
extern void (*gLogSink)(std::string_view line);

}  // namespace board
