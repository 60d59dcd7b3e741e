#include "efi/tables.h"

efi::Handle gImageHandle;
efi::SystemTable* gST;
efi::BootServices* gBS;
efi::RuntimeServices* gRT;

namespace efi {

void AttachToFirmware(Handle image, SystemTable* systemTable) {
  gImageHandle = image;
  gST = systemTable;
  gBS = systemTable->bootServices;
  gRT = systemTable->runtimeServices;
}

void* FindConfigurationTable(const Guid& guid) {
  for (const ConfigurationTable& entry : std::span(gST->configurationTables, gST->configurationTableCount)) {
    if (entry.guid == guid) return entry.table;
  }
  return nullptr;
}

void UpdateChecksum(TableHeader& header) {
  uint32_t crc = 0;
  header.crc32 = 0;
  if (Succeeded(gBS->CalculateCrc32(&header, header.headerSize, &crc))) header.crc32 = crc;
}

}  // namespace efi
