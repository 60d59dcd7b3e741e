#include "textui/boot_logo_table.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "efi/handles.h"
#include "textui/logo.h"
#include "textui/logo_decoders.h"

namespace zentor {

BootLogoTable* gBootLogoTable = nullptr;
size_t gBootLogoTableKey = 0;

namespace {

constexpr size_t kMinimumCaptureSize = 4 << 20;

constexpr efi::AcpiHeader kHeader = {
    .signature = {'B', 'G', 'R', 'T'},
    .length = sizeof(BootLogoTable),
    .revision = 1,
    .oemId = {'V', 'E', 'S', 'M', 'O', 'R'},
    .oemTableId = {'O', ' ', 'R', ' ', 'V', ' '},
    .oemRevision = 0x01072009,
    .creatorId = {'O', 'R', 'V', ' '},
    .creatorRevision = 0x00010013,
};

void UpdateChecksum(BootLogoTable& table) {
  uint8_t sum = 0;
  for (const std::byte byte : BytesOf(table)) sum += static_cast<uint8_t>(byte);
  table.header.checksum -= sum;
}

void ForgetTable() {
  const efi::PoolPtr<BootLogoTable> table(std::exchange(gBootLogoTable, nullptr));
  const efi::PoolPtr<std::byte[]> bmp(reinterpret_cast<std::byte*>(table->imageAddress));
  gBootLogoTableKey = 0;
}

// False while a table that we installed is still there; it stays ours to remove.
bool WithdrawInstalledTable() {
  if (!gBootLogoTable) return true;
  auto* acpi = efi::Locate<efi::AcpiTable>();
  if (!acpi || Failed(acpi->Uninstall(acpi, gBootLogoTableKey))) return false;
  ForgetTable();
  return true;
}

}  // namespace

efi::PoolPtr<std::byte[]> CaptureLogoAsBmp() {
  const PixelBuffer logo = ReadGraphicsRect(LogoBoundingBox());
  if (logo.empty()) return nullptr;
  BmpHeader header{.width = logo.width(), .height = logo.height()};
  header.imageSize = static_cast<uint32_t>(header.RowSize() * header.height);
  header.fileSize = header.imageSize + sizeof(header);
  auto bmp = efi::AllocateZeroed(std::max<size_t>(header.fileSize, kMinimumCaptureSize));
  if (!bmp) return nullptr;

  std::memcpy(bmp.get(), &header, sizeof(header));
  for (uint32_t y = 0; y < logo.height(); ++y) {
    std::byte* out = bmp.get() + sizeof(header) + y * header.RowSize();
    for (const efi::BltPixel& pixel : logo.row(logo.height() - 1 - y)) {
      for (const uint8_t channel : {pixel.blue, pixel.green, pixel.red}) *out++ = std::byte{channel};
    }
  }
  return bmp;
}

void InstallBgrtTable(efi::PoolPtr<std::byte[]> bmp, uint32_t x, uint32_t y) {
  auto* acpi = efi::Locate<efi::AcpiTable>();
  if (!acpi) return;
  BootLogoTable table = {.header = kHeader,
                         .version = 1,
                         .status = BootLogoTable::kDisplayed,
                         .imageAddress = reinterpret_cast<uintptr_t>(bmp.get()),
                         .x = x,
                         .y = y};
  UpdateChecksum(table);
  efi::PoolPtr<BootLogoTable> kept(static_cast<BootLogoTable*>(efi::PoolCopy(BytesOf(table))));
  // An operating system that found two tables would have to guess which logo is on the screen.
  if (!kept || !WithdrawInstalledTable()) return;
  size_t key = 0;
  if (Failed(acpi->Install(acpi, kept.get(), sizeof(table), &key))) return;
  gBootLogoTable = kept.release();
  gBootLogoTableKey = key;
  static_cast<void>(bmp.release());  // the table owns it now
}

void ClearBgrtDisplayedStatus() {
  if (!gBootLogoTable) return;
  gBootLogoTable->status = 0;
  UpdateChecksum(*gBootLogoTable);
  auto* acpi = efi::Locate<efi::AcpiTable>();
  if (!acpi || Failed(acpi->Uninstall(acpi, gBootLogoTableKey))) return;
  // A table that is not installed again is nobody's to withdraw, and must not hold up its successor.
  if (Failed(acpi->Install(acpi, gBootLogoTable, sizeof(BootLogoTable), &gBootLogoTableKey))) ForgetTable();
}

void RemoveBgrtTable() { static_cast<void>(WithdrawInstalledTable()); }

}  // namespace zentor
