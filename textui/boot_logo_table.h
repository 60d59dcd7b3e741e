// The ACPI boot-logo table (BGRT), through which an operating system can keep our logo on the screen.
#pragma once

#include <cstdint>

#include "efi/pool.h"
#include "efi/protocols/acpi_table.h"
#include "include/post_screen.h"

namespace zentor {

struct [[gnu::packed]] BootLogoTable {
  static constexpr uint8_t kDisplayed = 0x01;

  efi::AcpiHeader header;
  uint16_t version;
  uint8_t status;
  uint8_t imageType;  // 0 is a BMP
  uint64_t imageAddress;
  uint32_t x;
  uint32_t y;
};
static_assert(sizeof(BootLogoTable) == 56);

// What the screen shows in the logo bounding box, as a 24-bit BMP; null on any failure.
efi::PoolPtr<std::byte[]> CaptureLogoAsBmp();

// Publishes `bmp` as being displayed at (x, y), in place of the earlier table. When that one cannot be
// withdrawn it stays, and `bmp` is not published.
void InstallBgrtTable(efi::PoolPtr<std::byte[]> bmp, uint32_t x, uint32_t y);

}  // namespace zentor
