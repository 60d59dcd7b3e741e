// The ACPI Table protocol, through which a driver publishes and withdraws tables, and their common header.
#pragma once

#include "efi/types.h"

namespace efi {

struct [[gnu::packed]] AcpiHeader {
  char signature[4];
  uint32_t length;
  uint8_t revision;
  uint8_t checksum;
  char oemId[6];
  char oemTableId[8];
  uint32_t oemRevision;
  char creatorId[4];
  uint32_t creatorRevision;
};
static_assert(sizeof(AcpiHeader) == 36);

struct AcpiTable {
  static constexpr Guid kGuid = "FFE06BDD-6107-46A6-7BB2-5A9C7EC5275C"_guid;
  Status(EFIAPI* Install)(AcpiTable* self, const void* table, size_t size, size_t* key);
  Status(EFIAPI* Uninstall)(AcpiTable* self, size_t key);
};

// Lists the published tables with their keys. Its further entries edit their AML.
struct AcpiSdt {
  static constexpr Guid kGuid = "EB97088E-CFDF-49C6-BE4B-D906A5B20E86"_guid;
  uint32_t acpiVersions;
  Status(EFIAPI* GetTable)(size_t index, AcpiHeader** table, uint32_t* versions, size_t* key);
};

}  // namespace efi
