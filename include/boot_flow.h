// Boot flows: reasons for this boot to run differently from a normal one, and what each of them does.
// Implemented in platform/boot.
#pragma once

#include <cstdint>

#include "efi/types.h"
#include "efi/variables.h"

namespace zentor {

// Other drivers write "BootFlow" too, so a value need not be one of these.
enum class BootFlow : uint32_t {
  kNormal = 0,
  kError = 1,
  kRecovery = 2,
  kFirmwareUi = 4,
  kRetryForever = 5,
  kBootMenu = 6,
  kFastBoot = 7,
  kPlatformPage = 9,
  kHotKeyOption = 0x0A,
  kShowImage = 0x0B,
  kBoardHotKey = 0x1005,
  kFlashUpdate = 0xA001,
  kFlashUpdateAlternate = 0xA002,
};

// The "BootFlow" variable. A value that is missing, or of another size, is absent: a normal boot. The flow
// that this boot wrote last is read back as written for the rest of the boot where the store refused it or
// cannot be read, until another driver stores a flow of its own.
efi::Stored<BootFlow> ReadBootFlowVariable();
efi::Status WriteBootFlowVariable(BootFlow flow);
// Makes `flow` the one read back for the rest of this boot, without storing it.
void HoldBootFlow(BootFlow flow);

// Runs the row of the flow that NVRAM names. EFI_UNSUPPORTED: wait for a key, then stay in setup.
// EFI_NOT_STARTED: skip the boot timeout.
efi::Status ProcessBootFlow();

// The flow's verdict on an exhausted boot list. EFI_NOT_STARTED: poll the keys and try the list again.
efi::Status FinishBootFlow();

// What BootFlow::kBoardHotKey runs.
using BootFlowCallback = efi::Status (*)();
void SetBoardHotKeyCallback(BootFlowCallback callback);

// The page that the flow asked setup to open.
extern uint32_t gSetupStartPage;

// HOOK_DRIVER_ENTRY: sizes the POST message area and honours "OsIndications".
void InitPostState();

// HOOK_SETUP_PAGES_READY: makes the main form set's tabs top-level pages.
void ApplyBootFlowPageFilter();

}  // namespace zentor
