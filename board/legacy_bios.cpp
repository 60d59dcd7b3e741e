#include "efi/protocols/legacy_bios.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/format.h"
#include "board/board.h"
#include "board/boot_options.h"
#include "board/boot_services.h"
#include "efi/handles.h"
#include "efi/protocols/block_io.h"
#include "include/boot_options.h"
#include "include/setup_variables.h"

namespace board {
namespace {

using zentor::ByteReader;
using zentor::ByteWriter;

constexpr auto kHardDisk = static_cast<uint16_t>(zentor::BbsDeviceType::kHardDisk);

std::vector<efi::BbsEntry> gTable;

bool HasActivePartition(efi::BlockIo& disk) {
  constexpr size_t kFirstPartitionEntry = 446;
  constexpr uint8_t kActive = 0x80;
  const efi::BlockMedia& media = *disk.media;
  if (media.logicalPartition || !media.present) return false;
  efi::Bytes block(media.blockSize);
  return Succeeded(disk.ReadBlocks(&disk, media.mediaId, 0, block.size(), block.data())) &&
         ByteReader(block).Seek(kFirstPartitionEntry).U8() == kActive;
}

// The user's order stays for as long as the number of disks does.
void EnsureDeviceOrder() {
  ByteWriter group;
  group.U32(kHardDisk).U16(static_cast<uint16_t>(sizeof(uint16_t) * (1 + gTable.size())));
  for (uint16_t index = 0; index < gTable.size(); ++index) group.U16(index);
  using namespace zentor::variables;
  IgnoreError(efi::WriteVariable(kDefaultLegacyOrder, efi::kBootServiceAccess, group.bytes()));
  const efi::Stored<efi::Bytes> stored = efi::ReadStored(kLegacyOrder);
  if (!stored.unreadable() && stored.value().size() != group.size()) {
    IgnoreError(efi::WriteVariable(kLegacyOrder, efi::kNvBs, group.bytes()));
  }
}

// Each call uses up the device with the best priority.
efi::Status EFIAPI LegacyBoot(efi::LegacyBios*, const efi::DevicePathNode*, uint32_t, const void*) {
  const auto best =
      std::ranges::min_element(gTable, {}, [](const efi::BbsEntry& entry) { return entry.bootPriority; });
  if (best->bootPriority >= efi::kBbsNeverBoot) return EFI_NOT_FOUND;
  Log(zentor::Format("board: legacy boot of disk %d", best - gTable.begin()));
  best->bootPriority = efi::kBbsUnprioritized;
  return EFI_UNSUPPORTED;
}

efi::Status EFIAPI GetBbsInfo(efi::LegacyBios*, uint16_t* hddCount, efi::HddInfo** hddInfo,
                              uint16_t* bbsCount, efi::BbsEntry** bbsTable) {
  *hddCount = 0;
  *hddInfo = nullptr;
  *bbsCount = static_cast<uint16_t>(gTable.size());
  *bbsTable = gTable.data();
  return EFI_SUCCESS;
}

efi::LegacyBios gLegacyBios = {.LegacyBoot = LegacyBoot, .GetBbsInfo = GetBbsInfo};

}  // namespace

void InstallLegacyBios() {
  for (const efi::Handle handle : efi::HandlesWith<efi::BlockIo>()) {
    if (!HasActivePartition(*efi::Open<efi::BlockIo>(handle))) continue;
    gTable.push_back(
        {.bootPriority = efi::kBbsUnprioritized, .deviceType = kHardDisk, .deviceHandle = handle});
  }
  if (gTable.empty()) return;

  EnsureDeviceOrder();
  EnsureBootOption(
      u"Hard Drive",
      efi::DevicePath().Append(efi::NodeKind::kBbs, ByteWriter().U16(kHardDisk).U16(0).Asciiz("").bytes()));
  IgnoreError(efi::Install(gLegacyBios));
}

}  // namespace board
