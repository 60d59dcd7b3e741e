// What setup's Driver Health page shows and does: the drivers that report on their health, the
// controllers of the chosen one, and the action that each state calls for. Implemented in platform/boot.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "efi/types.h"

namespace zentor {

struct ControlRecord;

// The n-th driver's name and state; nothing when there is no such driver.
std::optional<std::u16string> GetDriverHealthDriverName(uint16_t n);

// Chooses the n-th driver, lists its controllers and writes their count to "DrvHealthCtrlCnt".
efi::Status BuildDriverHealthControllerList(uint16_t n);

// The name and present state of the chosen driver's n-th controller.
std::optional<std::u16string> GetDriverHealthControllerName(uint16_t n);

// Shows messages, repairs, reconnects or resets, or points `control` at the driver's configuration form.
void ProcessDriverHealthController(ControlRecord& control, uint16_t n);

}  // namespace zentor
