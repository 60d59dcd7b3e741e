// The firmware's extended key protocol on the console-input handle: Simple Text Input Ex with a
// longer key record.
#pragma once

#include "efi/types.h"
#include "include/key_action.h"

namespace zentor {

struct ExtendedKeyProtocol {
  static constexpr efi::Guid kGuid = "0ADFB62D-FF74-484C-8944-F85C4BEA87A8"_guid;

  efi::Status(EFIAPI* Reset)(ExtendedKeyProtocol* self, bool extendedVerification);
  efi::Status(EFIAPI* ReadKey)(ExtendedKeyProtocol* self, KeyActionRecord* key);
  efi::EventHandle waitForKey;
};

}  // namespace zentor
