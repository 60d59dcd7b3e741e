// Where a picture comes from: an image of a package, or a file of a firmware volume.
#pragma once

#include <optional>

#include "efi/types.h"
#include "include/image_id.h"

namespace zentor {

struct ImageRef {
  ImageId id = kNoImageId;
  efi::Guid package = kImagePackageGuid;
  std::optional<efi::Guid> file = {};  // goes before the id

  constexpr bool IsSet() const { return file || id != kNoImageId; }
};

}  // namespace zentor
