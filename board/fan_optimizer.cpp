#include "board/fan_optimizer.h"

#include "board/board.h"
#include "board/fan_chip.h"
#include "efi/event.h"
#include "include/fan_variables.h"

namespace board {
namespace {

using namespace zentor;

// Both fitted fans are PWM fans.
void EFIAPI OnOptimizeRequest(efi::EventHandle, void*) {
  const PerFanChannel<uint8_t> percent = {FanStartPercent(FanIndex::kCpu),
                                          FanStartPercent(FanIndex::kChassis)};
  const PerFanChannel<FanCalibration> flags = {FanCalibration::kVariantA, FanCalibration::kVariantA};
  const bool stored = Succeeded(efi::WriteValue(variables::kFanCalibrationData, efi::kNvBs, percent)) &&
                      Succeeded(efi::WriteValue(variables::kFanCalibrationFlags, efi::kNvBs, flags));
  Log(stored ? "board: fans calibrated" : "board: the fans' calibration could not be stored");
}

}  // namespace

void InstallFanOptimizer() {
  efi::Event::OnProtocol(kOptimizeFansGuid, TPL_CALLBACK, OnOptimizeRequest).Release();
}

}  // namespace board
