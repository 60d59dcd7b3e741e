#include "efi/protocols/firmware_volume.h"

#include <algorithm>

#include "efi/handles.h"
#include "efi/pool.h"

namespace efi {

Status ReadSection(FirmwareVolume2& volume, const Guid& file, SectionType type, size_t instance,
                   Bytes& content) {
  content.clear();
  PoolPtr<std::byte[]> buffer;
  size_t size = 0;
  uint32_t authentication = 0;
  const Status status =
      volume.ReadSection(&volume, &file, type, instance, Receive(buffer), &size, &authentication);
  if (Failed(status)) return status;
  if (!TryResize(content, size)) return EFI_OUT_OF_RESOURCES;
  std::copy_n(buffer.get(), size, content.data());
  return EFI_SUCCESS;
}

Status ReadRawSection(const Guid& file, Bytes& content) {
  for (const Handle handle : HandlesWith<FirmwareVolume2>()) {
    const Status status = ReadSection(*Open<FirmwareVolume2>(handle), file, SectionType::kRaw, 0, content);
    if (Succeeded(status) || status == EFI_BUFFER_TOO_SMALL) return status;
  }
  return EFI_NOT_FOUND;
}

}  // namespace efi
