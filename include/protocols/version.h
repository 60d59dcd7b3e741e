// The protocol through which a board names the version that the setup's version line shows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "efi/types.h"

namespace zentor {

struct VersionProtocol {
  static constexpr efi::Guid kGuid = "17843A87-5EC9-4AD4-BE5E-E9EEEA706525"_guid;

  // ASCII: one digit of major and two of minor number, four of build number and four of year, with one
  // separator between each two: "2.17.1246.2019".
  static constexpr uint32_t kVersionText = 18;

  // The data stays the board's.
  efi::Status(EFIAPI* GetItem)(uint32_t item, const void** data, size_t* size);
};

}  // namespace zentor
