// Firmware Volume 2: reading the files of a firmware volume and the sections inside them.
#pragma once

#include "efi/pool.h"
#include "efi/types.h"

namespace efi {

enum class SectionType : uint8_t {
  kAll = 0x00,
  kCompression = 0x01,
  kGuidDefined = 0x02,
  kPe32 = 0x10,
  kDependency = 0x13,
  kUserInterface = 0x15,
  kVolumeImage = 0x17,
  kFreeformSubtypeGuid = 0x18,
  kRaw = 0x19,
};

enum class FileType : uint8_t {
  kAll = 0,
  kRaw = 1,
  kFreeform = 2,
  kDriver = 7,
  kApplication = 9,
  kVolumeImage = 11
};

// Where `*buffer` is null, the reads allocate it from the pool.
struct FirmwareVolume2 {
  static constexpr Guid kGuid = "220E73B6-6BDB-4413-8405-B974B108619A"_guid;
  void* getVolumeAttributes;
  void* setVolumeAttributes;
  Status(EFIAPI* ReadFile)(FirmwareVolume2* self, const Guid* name, void** buffer, size_t* size,
                           FileType* type, uint32_t* attributes, uint32_t* authentication);
  Status(EFIAPI* ReadSection)(FirmwareVolume2* self, const Guid* name, SectionType type, size_t instance,
                              void** buffer, size_t* size, uint32_t* authentication);
  void* writeFile;
  // `key` is `keySize` bytes of the caller's, zero for the first file.
  Status(EFIAPI* GetNextFile)(FirmwareVolume2* self, void* key, FileType* type, Guid* name,
                              uint32_t* attributes, size_t* size);
  uint32_t keySize;
  Handle parentHandle;
};

// The storage beneath a volume, on the same handle.
struct FirmwareVolumeBlock {
  static constexpr Guid kGuid = "8F644FA9-E850-4DB1-9CE2-0B44698E8DA4"_guid;
  void* getAttributes;
  void* setAttributes;
  Status(EFIAPI* GetPhysicalAddress)(FirmwareVolumeBlock* self, PhysicalAddress* address);
  // `count` is the number of blocks of that size from `block` on.
  Status(EFIAPI* GetBlockSize)(FirmwareVolumeBlock* self, uint64_t block, size_t* size, size_t* count);
};

// A section in the pool buffer that the firmware filled, for one too large to copy again.
struct PoolSection {
  PoolPtr<std::byte[]> bytes;
  size_t size = 0;
};

// The content of one section. `content` is empty on failure.
Status ReadSection(FirmwareVolume2& volume, const Guid& file, SectionType type, size_t instance,
                   Bytes& content);
Status ReadSection(FirmwareVolume2& volume, const Guid& file, SectionType type, size_t instance,
                   PoolSection& content);

// The first raw section of `file`, from the first volume that has it.
Status ReadRawSection(const Guid& file, Bytes& content);
Status ReadRawSection(const Guid& file, PoolSection& content);

}  // namespace efi
