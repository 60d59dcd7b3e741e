#include "board/information.h"
#include "efi/handles.h"
#include "include/protocols/board_info.h"
#include "include/protocols/platform_registers.h"

namespace board {
namespace {

using namespace zentor;
using efi::Status;

constexpr MemoryModule kModules[] = {{u"Larkspur", 8192, 2666}, {u"Larkspur", 8192, 2666}};
constexpr ProcessorInfo kProcessor = {.brand = "Zentor Virtual 6-Core Processor"};
constexpr ChipsetLink kChipsetLink = {.bridgeIndex = 7};
constexpr uint8_t kProcessorType = 2;

PlatformInfoProtocol gPlatformInfo = {.cpuClockMhz = 3600,
                                      .referenceClockTenthsMhz = 1000,
                                      .cpuRatioThousandths = 36'000,
                                      .memoryClockMhz = 2666,
                                      .memoryMegabytes = 16'384};

Status EFIAPI GetProcessorInfo(ProcessorNameProtocol*, uint64_t processor, const ProcessorInfo** info) {
  *info = &kProcessor;
  return processor == 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

Status EFIAPI GetMemoryModule(uint64_t slot, MemoryModule* module) {
  if (slot >= std::size(kModules)) return EFI_NOT_FOUND;
  *module = kModules[slot];
  return EFI_SUCCESS;
}

Status EFIAPI ReadRegister(PlatformRegisterProtocol*, PlatformRegister number, uint8_t* value) {
  *value = number == PlatformRegister::kProcessorType ? kProcessorType : 0;
  return EFI_SUCCESS;
}

Status EFIAPI GetRegisterVersion(PlatformRegisterProtocol*, uint64_t* version) {
  *version = 1;
  return EFI_SUCCESS;
}

ProcessorNameProtocol gProcessorName = {GetProcessorInfo};
MemorySlotProtocol gMemorySlots = {GetMemoryModule};
ProcessorBridgeProtocol gProcessorBridge = {.link = &kChipsetLink};
PlatformRegisterProtocol gRegisters = {.Read = ReadRegister, .GetVersion = GetRegisterVersion};

}  // namespace

void InstallInventory() {
  efi::Handle handle = nullptr;
  IgnoreError(efi::Install(handle, gPlatformInfo));
  IgnoreError(efi::Install(handle, gProcessorName));
  IgnoreError(efi::Install(handle, gMemorySlots));
  IgnoreError(efi::Install(handle, gProcessorBridge));
  IgnoreError(efi::Install(handle, gRegisters));
}

}  // namespace board
