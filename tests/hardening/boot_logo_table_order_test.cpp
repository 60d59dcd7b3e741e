// The operating system finds one boot-logo table, also when the firmware will not let the last one go.
#include <gtest/gtest.h>

#include <cstring>

#include "efi/handles.h"
#include "include/post_screen.h"
#include "sim/platform.h"
#include "tests/support/machine.h"
#include "textui/boot_logo_table.h"

namespace zentor {
namespace {

std::vector<uint32_t> PublishedLeftEdges() {
  std::vector<uint32_t> edges;
  for (const auto& [key, bytes] : sim::GetPlatform().acpiTables) {
    BootLogoTable table{};
    if (bytes.size() != sizeof table) continue;
    std::memcpy(&table, bytes.data(), sizeof table);
    if (std::string_view(table.header.signature, 4) == "BGRT") edges.push_back(table.x);
  }
  return edges;
}

TEST(BootLogoTableOrder, ATableThatCannotBeWithdrawnStaysTheOnlyOne) {
  Machine machine;
  auto* acpi = efi::Locate<efi::AcpiTable>();
  ASSERT_TRUE(acpi);
  InstallBgrtTable(efi::AllocateZeroed(64), 1, 0);
  ASSERT_EQ(PublishedLeftEdges(), std::vector<uint32_t>{1});

  const auto uninstall = acpi->Uninstall;
  acpi->Uninstall = [](efi::AcpiTable*, size_t) EFIAPI { return EFI_ACCESS_DENIED; };
  InstallBgrtTable(efi::AllocateZeroed(64), 2, 0);
  EXPECT_EQ(PublishedLeftEdges(), std::vector<uint32_t>{1});

  // Still ours, so it goes when it can.
  acpi->Uninstall = uninstall;
  InstallBgrtTable(efi::AllocateZeroed(64), 3, 0);
  EXPECT_EQ(PublishedLeftEdges(), std::vector<uint32_t>{3});

  // One that could not be put back after its status changed is gone, and holds up no successor.
  const auto install = acpi->Install;
  acpi->Install = [](efi::AcpiTable*, const void*, size_t, size_t*) EFIAPI { return EFI_OUT_OF_RESOURCES; };
  ClearBgrtDisplayedStatus();
  acpi->Install = install;
  EXPECT_TRUE(PublishedLeftEdges().empty());
  InstallBgrtTable(efi::AllocateZeroed(64), 4, 0);
  EXPECT_EQ(PublishedLeftEdges(), std::vector<uint32_t>{4});

  RemoveBgrtTable();
  EXPECT_TRUE(PublishedLeftEdges().empty());
}

}  // namespace
}  // namespace zentor
