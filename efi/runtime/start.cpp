// An image's entry point, and the ways in which it can end for good.
#include <cstdlib>

#include "efi/library_guard.h"
#include "efi/protocols/status_code.h"
#include "efi/tables.h"

using Constructor = void (*)();
extern "C" const Constructor kFirstConstructor[], kEndOfConstructors[];

extern "C" efi::Status EFIAPI UefiEntry(efi::Handle image, efi::SystemTable* systemTable) {
  efi::AttachToFirmware(image, systemTable);
  for (const Constructor* constructor = kFirstConstructor; constructor != kEndOfConstructors; ++constructor)
    (*constructor)();
  return ImageMain(image, systemTable);
}

// With its state unknown, the driver must not go on to write settings or to boot.
extern "C" void abort() noexcept {
  constexpr uint32_t kUnrecovered = 0x90000000;
  constexpr uint32_t kIllegalSoftwareState = 0x03050007;
  const efi::LibraryGuardPause pause;
  efi::ReportStatusCode(efi::kErrorCode | kUnrecovered, kIllegalSoftwareState);
  for (;;) asm volatile("hlt");
}

extern "C" void exit(int) noexcept { abort(); }

// An image's globals are never destroyed.
extern "C" int atexit(void (*)()) noexcept { return 0; }
extern "C" int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }
extern "C" void* const __dso_handle = nullptr;
