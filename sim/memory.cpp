#include "sim/memory.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "sim/firmware.h"

namespace sim {
namespace {

constexpr size_t kMachineMemory = size_t{512} << 20;
constexpr int kRubbish = 0xAF;

std::unordered_map<void*, size_t> gBlocks;
size_t gBytesInUse = 0;
size_t gRefusedSize = kMachineMemory;

Status Allocate(size_t size, size_t alignment, void** buffer) {
  RequireFirmwareMode();
  if (!buffer) return EFI_INVALID_PARAMETER;
  if (size >= gRefusedSize || posix_memalign(buffer, alignment, size) != 0) return EFI_OUT_OF_RESOURCES;
  std::memset(*buffer, kRubbish, size);
  gBlocks[*buffer] = size;
  gBytesInUse += size;
  return EFI_SUCCESS;
}

Status EFIAPI AllocatePool(efi::MemoryType, size_t size, void** buffer) {
  return Allocate(size, sizeof(void*), buffer);
}

Status EFIAPI FreePool(void* buffer) {
  RequireFirmwareMode();
  if (!buffer) return EFI_INVALID_PARAMETER;
  const auto block = gBlocks.extract(buffer);
  if (!block) Violation("freed a buffer that is not from the pool");
  gBytesInUse -= block.mapped();
  std::free(buffer);
  return EFI_SUCCESS;
}

// The host has no say in where memory lies, so a fixed address is refused and an upper limit is not kept.
Status EFIAPI AllocatePages(efi::AllocateType how, efi::MemoryType, size_t pages,
                            efi::PhysicalAddress* memory) {
  if (how == efi::AllocateType::kAddress) return EFI_NOT_FOUND;
  return Allocate(pages * efi::kPageSize, efi::kPageSize, reinterpret_cast<void**>(memory));
}

Status EFIAPI FreePages(efi::PhysicalAddress memory, size_t) {
  return FreePool(reinterpret_cast<void*>(memory));
}

Status EFIAPI GetMemoryMap(size_t* size, efi::MemoryDescriptor* map, size_t* key, size_t* descriptorSize,
                           uint32_t* version) {
  const efi::MemoryDescriptor all{.type = efi::MemoryType::kConventional,
                                  .pageCount = kMachineMemory / efi::kPageSize};
  *key = gBlocks.size();
  *descriptorSize = sizeof all;
  *version = 1;
  return CopyOut(std::as_bytes(std::span(&all, 1)), size, map);
}

}  // namespace

size_t PoolBytesInUse() { return gBytesInUse; }

void RefuseAllocationsFrom(size_t size) { gRefusedSize = size; }

void ProvideMemoryServices(efi::BootServices& services) {
  services.AllocatePool = AllocatePool;
  services.FreePool = FreePool;
  services.AllocatePages = AllocatePages;
  services.FreePages = FreePages;
  services.GetMemoryMap = GetMemoryMap;
}

}  // namespace sim
