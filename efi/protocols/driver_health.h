// Driver Health: how a driver and the controllers it manages are doing, and repairing them.
#pragma once

#include "efi/types.h"

namespace efi {

enum class HealthStatus : uint32_t {
  kHealthy,
  kRepairRequired,
  kConfigurationRequired,
  kFailed,
  kReconnectRequired,
  kRebootRequired,
};

// A list of these ends with a null handle.
struct HealthMessage {
  HiiHandle package;
  uint16_t stringId;
  uint64_t code;
};

struct DriverHealth {
  static constexpr Guid kGuid = "2A534210-9280-41D8-AE79-CADA01A2B127"_guid;
  // Without a controller, the state of the driver as a whole. The caller frees `messages`.
  Status(EFIAPI* GetHealthStatus)(DriverHealth* self, Handle controller, Handle child, HealthStatus* state,
                                  HealthMessage** messages, HiiHandle* form);
  Status(EFIAPI* Repair)(DriverHealth* self, Handle controller, Handle child, void* progressNotify);
};

}  // namespace efi
