// Turns the platform's pointer device into the readings that the GUI polls.
#pragma once

#include "gui/pointer_listener.h"
#include "include/protocols/pointer_device.h"

namespace zentor {

// The device of the running visit; null outside one.
extern PointerDeviceProtocol* gPointerDevice;

// Periodic refreshes wait while it is, so that the pointer does not stutter.
bool IsPointerBusy();

// For its lifetime the device is started, and is the application's source.
class CPointerSource final : public PointerSource {
 public:
  CPointerSource(PointerDeviceProtocol& device, int screenWidth, int screenHeight);
  ~CPointerSource() override;

  std::optional<PointerState> GetState() override;
  void ServicePass() override;

 private:
  struct Reading {
    uint32_t x = 0;
    uint32_t y = 0;
    PointerButtonCode button = PointerButtonCode::kNone;

    bool operator==(const Reading&) const = default;
  };

  Reading ReadPosition();

  PointerDeviceProtocol& device_;
  Reading last_;
};

}  // namespace zentor
