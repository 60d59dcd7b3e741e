#include "include/protocols/sata_bus.h"

#include <memory>

#include "base/format.h"
#include "board/board.h"
#include "board/boot_services.h"
#include "efi/handles.h"
#include "efi/protocols/block_io.h"

namespace board {
namespace {

using zentor::SataDevice;

efi::Status EFIAPI ExecuteNonDataCommand(SataDevice*, const zentor::AtaCommandBlock* block) {
  Log(zentor::Format("board: ATA command %02X, feature %02X", block->command, block->features));
  return EFI_SUCCESS;
}

zentor::SataBusProtocol gBus = {.ExecuteNonDataCommand = ExecuteNonDataCommand};
std::vector<std::unique_ptr<SataDevice>> gDrives;

void AddDrive(efi::DiskInfo& info) {
  auto drive = std::make_unique<SataDevice>();
  auto* record = reinterpret_cast<std::byte*>(drive.get());
  uint32_t size = sizeof(drive->identify);
  if (Failed(info.Identify(&info, record + offsetof(SataDevice, identify), &size))) return;
  drive->link.next = gBus.firstDevice;
  gBus.firstDevice = reinterpret_cast<zentor::SataDeviceLink*>(record + offsetof(SataDevice, link));
  gDrives.push_back(std::move(drive));
}

}  // namespace

void InstallSataBus() {
  for (const efi::Handle handle : efi::HandlesWith<efi::DiskInfo>()) {
    auto* info = efi::Open<efi::DiskInfo>(handle);
    if (info->interface == efi::DiskInfo::kAhciInterface) AddDrive(*info);
  }
  IgnoreError(efi::Install(gBus));
}

}  // namespace board
