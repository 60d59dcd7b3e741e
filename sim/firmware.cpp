/*
 * Assembles the simulated system table at power-on and enforces the rules for calling it. PowerOn
 * has each part of the simulator fill in its services, then attaches the table and installs the
 * protocols. The flag gInLibraryMode, switched by the two efi functions at the end, decides
 * whether RequireFirmwareMode or RequireLibraryMode lets a call through; a breach ends the process
 * in Violation.
 */
#include "sim/firmware.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "efi/handles.h"
#include "efi/library_guard.h"
#include "efi/protocols/loaded_image.h"
#include "sim/hii.h"

namespace sim {
namespace {

// The major version is in the upper 16 bits and the minor, in tenths, in the lower: UEFI 2.7.
constexpr uint32_t kUefiRevision = 2 << 16 | 70;

bool gInLibraryMode = false;

efi::BootServices gBootServices{
    .header = {.revision = kUefiRevision, .headerSize = sizeof(efi::BootServices)}};
efi::RuntimeServices gRuntimeServices{
    .header = {.revision = kUefiRevision, .headerSize = sizeof(efi::RuntimeServices)}};
efi::SystemTable gSystemTable{.header = {.revision = kUefiRevision, .headerSize = sizeof(efi::SystemTable)},
                              .firmwareVendor = u"Simulator",
                              .runtimeServices = &gRuntimeServices,
                              .bootServices = &gBootServices};

// The image that stands for the test and the board.
efi::LoadedImage gFirstImage{.systemTable = &gSystemTable};

}  // namespace

void PowerOn() {
  if (gST) return;
  ProvideMemoryServices(gBootServices);
  ProvideEventServices(gBootServices);
  ProvideHandleServices(gBootServices);
  ProvideImageServices(gBootServices);
  ProvideVariableServices(gRuntimeServices);
  ProvideRealTimeClock(gRuntimeServices);
  // The service tables are filled by now, as installing protocols depends on them. The image
  // handle starts as null, and MustInstall takes it by reference to receive the new handle.
  efi::AttachToFirmware(nullptr, &gSystemTable);
  MustInstall(gImageHandle, efi::LoadedImage::kGuid, &gFirstImage);

  ProvidePlatform(gSystemTable);
  ProvideVolumeServices();
  ProvideScreen();
  ProvideKeyboard(gSystemTable);
  ProvideTextScreen(gSystemTable);
  ProvideTablet();
  InstallHii();
}

void Violation(const char* what) {
  std::fprintf(stderr, "firmware rule broken: %s\n", what);
  std::abort();
}

void RequireFirmwareMode() {
  if (gInLibraryMode) Violation("a firmware service was called while an efi::LibraryGuard was held");
}

void RequireLibraryMode(const char* function) {
  if (gInLibraryMode) return;
  // No line break, so that Violation's message completes the line.
  std::fprintf(stderr, "%s: ", function);
  Violation("a prebuilt archive was called without an efi::LibraryGuard");
}

void MustInstall(Handle& handle, const Guid& protocol, void* interface) {
  if (Failed(efi::Install(handle, protocol, interface)))
    Violation("a protocol was installed twice on one handle");
}

Status CopyOut(ByteSpan content, size_t* size, void* buffer) {
  // The caller learns the full size even on failure. For 10 bytes of content and a *size of 4,
  // *size becomes 10, nothing is copied and the answer is EFI_BUFFER_TOO_SMALL. A null buffer is
  // accepted only for empty content.
  const size_t room = std::exchange(*size, content.size());
  if (room < content.size()) return EFI_BUFFER_TOO_SMALL;
  if (!buffer && !content.empty()) return EFI_INVALID_PARAMETER;
  std::copy(content.begin(), content.end(), static_cast<std::byte*>(buffer));
  return EFI_SUCCESS;
}

}  // namespace sim

void efi::EnterLibraryMode() { sim::gInLibraryMode = true; }

void efi::LeaveLibraryMode() { sim::gInLibraryMode = false; }
