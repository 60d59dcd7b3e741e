#include "board/image_resources.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "efi/handles.h"
#include "efi/protocols/firmware_volume.h"
#include "include/protocols/image_resource.h"

namespace board {
namespace {

using efi::Guid;
using efi::Status;

constexpr std::string_view kSignature = "ZIMG";

struct PackageEntry {
  uint16_t id;
  uint16_t group;
  uint16_t index;
  uint16_t reserved;
  uint32_t offset;
  uint32_t size;
};
static_assert(sizeof(PackageEntry) == 16);

struct Package {
  Guid guid;
  efi::Bytes content;
};

std::vector<Package> gOpenPackages;

const Package* FindPackage(const Guid& guid) {
  const auto found = std::find_if(gOpenPackages.begin(), gOpenPackages.end(),
                                  [&](const Package& open) { return open.guid == guid; });
  return found == gOpenPackages.end() ? nullptr : &*found;
}

template <typename Matches>
Status FindImage(const Guid& guid, Matches matches, const void** data, size_t* size) {
  const Package* package = FindPackage(guid);
  if (!package) return EFI_NOT_READY;
  zentor::ByteReader in(package->content);
  for (uint32_t left = in.Skip(kSignature.size()).U32(); left > 0 && in.ok(); --left) {
    const auto entry = in.Read<PackageEntry>();
    if (!matches(entry)) continue;
    const efi::ByteSpan image = in.Seek(entry.offset).Bytes(entry.size);
    *data = image.data();
    *size = image.size();
    return in.ok() ? EFI_SUCCESS : EFI_VOLUME_CORRUPTED;
  }
  return EFI_NOT_FOUND;
}

Status EFIAPI GetImage(const Guid* package, uint16_t id, const void** data, size_t* size) {
  return FindImage(
      *package, [=](const PackageEntry& entry) { return entry.id == id; }, data, size);
}

Status EFIAPI GetGroupImage(const Guid* package, uint16_t, uint16_t group, uint16_t index, const void** data,
                            size_t* size) {
  return FindImage(
      *package, [=](const PackageEntry& entry) { return entry.group == group && entry.index == index; }, data,
      size);
}

Status EFIAPI OpenPackage(const Guid* guid) {
  if (FindPackage(*guid)) return EFI_SUCCESS;
  Package package{.guid = *guid};
  const Status status = efi::ReadRawSection(*guid, package.content);
  if (Failed(status)) return status;
  if (zentor::ByteReader(package.content).Ascii(kSignature.size()) != kSignature) return EFI_VOLUME_CORRUPTED;
  gOpenPackages.push_back(std::move(package));
  return EFI_SUCCESS;
}

Status EFIAPI ClosePackage(const Guid* guid) {
  return std::erase_if(gOpenPackages, [&](const Package& open) { return open.guid == *guid; })
             ? EFI_SUCCESS
             : EFI_NOT_FOUND;
}

zentor::ImageResourceProtocol gProtocol = {.GetImage = GetImage,
                                           .GetGroupImage = GetGroupImage,
                                           .OpenPackage = OpenPackage,
                                           .ClosePackage = ClosePackage};

}  // namespace

void InstallImageResources() { IgnoreError(efi::Install(gProtocol)); }

}  // namespace board
