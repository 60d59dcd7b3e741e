// The simulated firmware as a whole: the system table, and the rules that real firmware punishes less
// politely.
#pragma once

#include "efi/tables.h"

namespace sim {

using efi::Bytes;
using efi::ByteSpan;
using efi::Guid;
using efi::Handle;
using efi::Status;

// Builds the tables, sets gST, gBS and gRT, and adds the consoles, the screen, a USB tablet and the
// platform's protocols. Later calls do nothing: a process is one boot.
void PowerOn();

// Ends the process: the code under test did what would hang or corrupt a real machine.
[[noreturn]] void Violation(const char* what);

// For a service: it would unmask interrupts, so no efi::LibraryGuard may be held.
void RequireFirmwareMode();
// For an entry of a prebuilt archive: a guard must be held.
void RequireLibraryMode(const char* function);

// What each part of the simulator contributes at power-on.
void ProvideMemoryServices(efi::BootServices& services);
void ProvideEventServices(efi::BootServices& services);
void ProvideHandleServices(efi::BootServices& services);
void ProvideImageServices(efi::BootServices& services);
void ProvideVariableServices(efi::RuntimeServices& services);
void ProvideRealTimeClock(efi::RuntimeServices& services);
void ProvideVolumeServices();
void ProvideScreen();
void ProvideKeyboard(efi::SystemTable& table);
void ProvideTextScreen(efi::SystemTable& table);
void ProvideTablet();
void ProvidePlatform(efi::SystemTable& table);

// Installs a protocol that nothing could refuse.
void MustInstall(Handle& handle, const Guid& protocol, void* interface);

// Answers a call of the "buffer and its size" kind with `content`.
Status CopyOut(ByteSpan content, size_t* size, void* buffer);

}  // namespace sim
