// Offered by a virtual board, whose processor can be any, to say which processor the board is meant to have.
#pragma once

#include "efi/types.h"
#include "include/hardware.h"

namespace zentor {

struct ProcessorIdentityProtocol {
  static constexpr efi::Guid kGuid = "8F2D5B47-C1E9-4A36-97B8-3E60A4D1C5F2"_guid;

  // Given the processor's own answer for a leaf.
  void(EFIAPI* AmendCpuid)(uint32_t leaf, CpuidResult* result);
};

}  // namespace zentor
