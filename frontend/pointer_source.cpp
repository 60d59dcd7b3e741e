#include "frontend/pointer_source.h"

#include <utility>

#include "gui/application.h"
#include "include/on_screen_keyboard.h"

namespace zentor {

using efi::IgnoreError;

PointerDeviceProtocol* gPointerDevice = nullptr;

bool IsPointerBusy() { return gPointerDevice && gPointerDevice->IsBusy(gPointerDevice); }

CPointerSource::CPointerSource(PointerDeviceProtocol& device, int screenWidth, int screenHeight)
    : device_(device) {
  IgnoreError(device_.SetRange(&device_, 0, 0, screenWidth, screenHeight));
  IgnoreError(device_.Initialize(&device_, PointerScreenMode::kGraphics));
  IgnoreError(device_.SetPolling(&device_, PointerPolling::kActive));
  last_ = ReadPosition();
  IgnoreError(device_.GetButtonState(&device_, &last_.button));
  gPointerDevice = &device_;
  CGuiApplication::GetInstance().pointerSource = this;
}

CPointerSource::~CPointerSource() {
  CGuiApplication::GetInstance().pointerSource = nullptr;
  gPointerDevice = nullptr;
  IgnoreError(device_.Release(&device_));
}

CPointerSource::Reading CPointerSource::ReadPosition() {
  Reading reading{.x = last_.x, .y = last_.y};
  uint32_t wheel = 0;
  IgnoreError(device_.Refresh(&device_));
  IgnoreError(device_.GetPosition(&device_, &reading.x, &reading.y, &wheel));
  return reading;
}

std::optional<PointerState> CPointerSource::GetState() {
  Reading reading = ReadPosition();
  const int x = static_cast<int>(reading.x);
  const int y = static_cast<int>(reading.y);
  // A press on the keyboard never reaches the views under it.
  if (!OnScreenKeyboardTakesPointer(x, y)) IgnoreError(device_.GetButtonState(&device_, &reading.button));
  if (reading == std::exchange(last_, reading)) return std::nullopt;
  return PointerState{.x = x,
                      .y = y,
                      .left = reading.button == PointerButtonCode::kLeftDown,
                      .right = reading.button == PointerButtonCode::kRightDown,
                      .third = reading.button == PointerButtonCode::kThirdDown,
                      .scrollUp = reading.button == PointerButtonCode::kWheelUp,
                      .scrollDown = reading.button == PointerButtonCode::kWheelDown};
}

void CPointerSource::ServicePass() { IgnoreError(device_.Service(&device_)); }

}  // namespace zentor
