#include "sim/platform.h"

#include <zlib.h>

#include <algorithm>

#include "base/bytes.h"
#include "efi/protocols/acpi_table.h"
#include "efi/protocols/decompress.h"
#include "efi/protocols/status_code.h"
#include "sim/firmware.h"
#include "sim/processor.h"

namespace sim {
namespace {

Platform gPlatform;
std::vector<efi::ConfigurationTable> gConfigurationTables;
size_t gLastAcpiKey = 0;

void EFIAPI ResetSystem(efi::ResetType type, Status, size_t, const void*) {
  gPlatform.reset = type;
  Halt();
}

Status EFIAPI SetWatchdogTimer(size_t seconds, uint64_t, size_t, const char16_t*) {
  gPlatform.watchdogSeconds = seconds;
  return EFI_SUCCESS;
}

Status EFIAPI CalculateCrc32(const void* data, size_t size, uint32_t* crc) {
  if (!data || size == 0 || !crc) return EFI_INVALID_PARAMETER;
  *crc = crc32_z(0, static_cast<const Bytef*>(data), size);
  return EFI_SUCCESS;
}

Status EFIAPI InstallConfigurationTable(const Guid* guid, void* table) {
  const size_t removed =
      std::erase_if(gConfigurationTables, [guid](const auto& entry) { return entry.guid == *guid; });
  if (table) gConfigurationTables.push_back({*guid, table});
  gST->configurationTables = gConfigurationTables.data();
  gST->configurationTableCount = gConfigurationTables.size();
  return table || removed ? EFI_SUCCESS : EFI_NOT_FOUND;
}

Status EFIAPI Report(uint32_t type, uint32_t value, uint32_t, const Guid*, const efi::StatusCodeData* data) {
  const ByteSpan extra =
      data ? zentor::BytesAt(data, data->headerSize + data->size).subspan(data->headerSize) : ByteSpan();
  std::string text;
  if (data && data->type == efi::StatusCodeString::kType &&
      data->headerSize + data->size >= sizeof(efi::StatusCodeString)) {
    const auto* message = reinterpret_cast<const efi::StatusCodeString*>(data);
    if (message->encoding == efi::StatusCodeString::kAscii && message->text) text = message->text;
  }
  gPlatform.statusCodes.push_back({type, value, zentor::ToBytes(extra), std::move(text)});
  return EFI_SUCCESS;
}

Status EFIAPI InstallAcpiTable(efi::AcpiTable*, const void* table, size_t size, size_t* key) {
  if (!table || !key || static_cast<const efi::AcpiHeader*>(table)->length != size)
    return EFI_INVALID_PARAMETER;
  *key = ++gLastAcpiKey;
  gPlatform.acpiTables[*key] = zentor::ToBytes(zentor::BytesAt(table, size));
  return EFI_SUCCESS;
}

Status EFIAPI UninstallAcpiTable(efi::AcpiTable*, size_t key) {
  return gPlatform.acpiTables.erase(key) ? EFI_SUCCESS : EFI_NOT_FOUND;
}

// Present, as on every platform, but without a decoder: the virtual PC has the real one.
Status EFIAPI GetUnpackedSize(efi::Decompress*, const void*, uint32_t, uint32_t*, uint32_t*) {
  return EFI_UNSUPPORTED;
}

efi::Decompress gDecompress{GetUnpackedSize, nullptr};
efi::StatusCode gStatusCode{Report};
efi::AcpiTable gAcpiTable{InstallAcpiTable, UninstallAcpiTable};

}  // namespace

bool Platform::HasReported(uint32_t value) const {
  return std::any_of(statusCodes.begin(), statusCodes.end(),
                     [value](const ReportedCode& code) { return code.value == value; });
}

Platform& GetPlatform() { return gPlatform; }

void ProvidePlatform(efi::SystemTable& table) {
  table.runtimeServices->ResetSystem = ResetSystem;
  table.bootServices->SetWatchdogTimer = SetWatchdogTimer;
  table.bootServices->CalculateCrc32 = CalculateCrc32;
  table.bootServices->InstallConfigurationTable = InstallConfigurationTable;
  Handle handle = nullptr;
  MustInstall(handle, efi::StatusCode::kGuid, &gStatusCode);
  MustInstall(handle, efi::AcpiTable::kGuid, &gAcpiTable);
  MustInstall(handle, efi::Decompress::kGuid, &gDecompress);
}

}  // namespace sim
