#include "efi/protocols/firmware_volume.h"

#include <algorithm>

#include "efi/handles.h"
#include "efi/pool.h"

namespace efi {

Status ReadSection(FirmwareVolume2& volume, const Guid& file, SectionType type, size_t instance,
                   PoolSection& content) {
  content = {};
  uint32_t authentication = 0;
  const Status status = volume.ReadSection(&volume, &file, type, instance, Receive(content.bytes),
                                           &content.size, &authentication);
  if (Failed(status)) content = {};
  return status;
}

Status ReadSection(FirmwareVolume2& volume, const Guid& file, SectionType type, size_t instance,
                   Bytes& content) {
  content.clear();
  PoolSection section;
  if (const Status status = ReadSection(volume, file, type, instance, section); Failed(status)) return status;
  if (!TryResize(content, section.size)) return EFI_OUT_OF_RESOURCES;
  std::copy_n(section.bytes.get(), section.size, content.data());
  return EFI_SUCCESS;
}

namespace {

template <typename Content>
Status ReadFirstRawSection(const Guid& file, Content& content) {
  for (const Handle handle : HandlesWith<FirmwareVolume2>()) {
    const Status status = ReadSection(*Open<FirmwareVolume2>(handle), file, SectionType::kRaw, 0, content);
    if (Succeeded(status) || status == EFI_BUFFER_TOO_SMALL) return status;
  }
  return EFI_NOT_FOUND;
}

}  // namespace

Status ReadRawSection(const Guid& file, Bytes& content) { return ReadFirstRawSection(file, content); }

Status ReadRawSection(const Guid& file, PoolSection& content) { return ReadFirstRawSection(file, content); }

}  // namespace efi
