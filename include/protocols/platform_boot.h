// The platform's own way to boot, which takes over from the boot options in a fast boot.
#pragma once

#include "efi/types.h"

namespace zentor {

struct PlatformBootProtocol {
  static constexpr efi::Guid kGuid = "30CB7768-ECDE-445A-BAAC-665445095522"_guid;
  efi::Status(EFIAPI* Boot)();
};

}  // namespace zentor
