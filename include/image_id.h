// Names an image of the program's image package without pulling in the generated list of them,
// which is "data/image_ids.h" and belongs in source files only.
#pragma once

#include <cstdint>

#include "efi/types.h"

namespace zentor {

enum class ImageId : uint16_t;

// With this id the GUID beside it names a firmware-volume file and not a package.
inline constexpr ImageId kNoImageId{};

inline constexpr efi::Guid kImagePackageGuid = "CC5840D2-D8EA-459E-BAF4-349AC710EBBE"_guid;

}  // namespace zentor
