#include "platform/board/board_registers.h"

#include <algorithm>
#include <array>
#include <optional>

#include "efi/handles.h"
#include "efi/protocols/pci_io.h"
#include "engine/setup_tables.h"
#include "engine/value_cache.h"
#include "include/hardware.h"
#include "include/protocols/platform_registers.h"

namespace zentor {

Bytes gCpuVariableCopyA;
Bytes gCpuVariableCopyB;

namespace {

constexpr uint32_t kExtendedSignatureLeaf = 0x80000001;
constexpr uint32_t kFamilyAndExtendedModel = 0x0FFF0F00;
constexpr uint32_t kFamilyAndModel = 0x00FF0FF0;
constexpr uint32_t kFamily17Model08 = 0x00800F80;
constexpr int kPackageShift = 28;

constexpr uint32_t kSysCfgMsr = 0xC0010010;
constexpr uint64_t kAllowFixedDramChanges = 0xC0000;
constexpr std::array<uint32_t, 4> kLegacyRegionMtrrs = {0x26E, 0x26F, 0x26C, 0x26D};
constexpr uint64_t kReadWriteDram = 0x1818181818181818;
std::array<uint64_t, kLegacyRegionMtrrs.size()> gSavedMtrrs;

constexpr uint16_t kCmosIndexPort = 0x72;
constexpr uint16_t kCmosDataPort = 0x73;
constexpr uint8_t kCmosFlagsIndex = 0x84;
constexpr uint8_t kCmosSetupFlag = 0x02;

constexpr uint32_t kPciIdRegister = 0x00;
constexpr uint32_t kPciClassRegister = 0x08;  // The class and subclass are its upper half.
constexpr uint16_t kAhciClass = 0x0106;
constexpr uint16_t kNvmeClass = 0x0108;
constexpr uint32_t kChipsetStorageIds[] = {0x43B51022, 0x43B61022, 0x43B71022,
                                           0x43B81022, 0x43C81022, 0x43BD1022};

constexpr Guid kCpuVariableGuid = "3A997502-647A-4C82-998E-52EF9486A247"_guid;

std::optional<PciFunction> LocatePciFunction(const efi::DevicePath& path) {
  const efi::Handle handle = path.Locate(efi::PciIo::kGuid);
  auto* pci = handle ? efi::Open<efi::PciIo>(handle) : nullptr;
  size_t segment = 0, bus = 0, device = 0, function = 0;
  if (!pci || Failed(pci->GetLocation(pci, &segment, &bus, &device, &function))) return std::nullopt;
  return PciFunction{static_cast<uint8_t>(bus), static_cast<uint8_t>(device), static_cast<uint8_t>(function)};
}

void CopyCpuVariable(uint32_t signature, Bytes& copy) {
  if (ReadProcessorIdentity() != ProcessorIdentity{signature, kDesktopPackage}) return;
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    if (gVariableList[index].guid == kCpuVariableGuid) copy = GetCachedVariableCopy(index);
  }
}

}  // namespace

ProcessorIdentity ReadProcessorIdentity() {
  const CpuidResult id = GetHardware().Cpuid(kExtendedSignatureLeaf);
  return {.signature = id.eax & kFamilyAndExtendedModel, .package = id.ebx >> kPackageShift};
}

bool IsCpuFamily17Model08() {
  return (GetHardware().Cpuid(kExtendedSignatureLeaf).eax & kFamilyAndModel) == kFamily17Model08;
}

uint8_t ReadPlatformTypeByte() {
  constexpr uint8_t kTypeMask = 0x0F;
  auto* registers = efi::Locate<PlatformRegisterProtocol>();
  uint8_t value = 0;
  if (!registers || Failed(registers->Read(registers, PlatformRegister::kProcessorType, &value))) return 0;
  return value & kTypeMask;
}

bool ClassifyStorageController(const efi::DevicePath& path) {
  const auto at = LocatePciFunction(path);
  if (!at) return false;
  const uint32_t id = GetHardware().Read32(PciConfigAddress(*at, kPciIdRegister));
  if (at->device == 0 && at->function == 1 &&
      std::count(std::begin(kChipsetStorageIds), std::end(kChipsetStorageIds), id)) {
    return false;
  }
  const uint32_t deviceClass = GetHardware().Read32(PciConfigAddress(*at, kPciClassRegister)) >> 16;
  return deviceClass == kAhciClass || deviceClass == kNvmeClass;
}

void SetLegacyRegionAccess(bool open) {
  Hardware& hardware = GetHardware();
  const uint64_t sysCfg = hardware.ReadMsr(kSysCfgMsr);
  hardware.WriteMsr(kSysCfgMsr, sysCfg | kAllowFixedDramChanges);
  for (size_t i = 0; i < kLegacyRegionMtrrs.size(); ++i) {
    if (open) gSavedMtrrs[i] = hardware.ReadMsr(kLegacyRegionMtrrs[i]);
    hardware.WriteMsr(kLegacyRegionMtrrs[i], open ? kReadWriteDram : gSavedMtrrs[i]);
  }
  hardware.WriteMsr(kSysCfgMsr, sysCfg);
}

void ClearCmosSetupFlag() {
  Hardware& hardware = GetHardware();
  hardware.Out8(kCmosIndexPort, kCmosFlagsIndex);
  hardware.Out8(kCmosDataPort, hardware.In8(kCmosDataPort) & ~kCmosSetupFlag);
}

void ProcessPendingResetRequest() {
  constexpr size_t kOneSecond = 1'000'000;
  auto* request = efi::Locate<ResetRequestProtocol>();
  if (!request || !request->pending) return;
  request->pending = 0;
  gRT->ResetSystem(static_cast<efi::ResetType>(request->resetType), EFI_SUCCESS, 0, nullptr);
  while (true) IgnoreError(gBS->Stall(kOneSecond));
}

void CopyCpuVariableA() { CopyCpuVariable(kFamily17Signature, gCpuVariableCopyA); }

void CopyCpuVariableB() { CopyCpuVariable(kFamily17GraphicsSignature, gCpuVariableCopyB); }

}  // namespace zentor
