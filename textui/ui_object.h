// The base of everything in the text UI: an object draws itself into the screen buffer, takes one action at a
// time, and reports to its container through a callback.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "base/bytes.h"
#include "textui/action_data.h"

namespace zentor {

// What an object reports. Which members count depends on the object.
struct ControlCallbackData {
  uint16_t selection = 0;   // the chosen button or list item
  uint16_t targetPage = 0;  // the page to go to
  uint32_t variable = 0;    // a new value: where it goes, and its bytes
  size_t offset = 0;
  ByteSpan value;
};

class UiObject {
 public:
  // `data` is null when there is nothing to report, as after Esc.
  using Callback = std::function<void(UiObject& sender, const ControlCallbackData* data)>;

  UiObject() = default;
  UiObject(const UiObject&) = delete;
  virtual ~UiObject() = default;

  virtual Status Draw() { return EFI_SUCCESS; }

  // EFI_UNSUPPORTED leaves the action to the next handler.
  virtual Status HandleAction(ActionData&) { return EFI_UNSUPPORTED; }

  void SetCallback(Callback callback) { callback_ = std::move(callback); }

 protected:
  // The callback may destroy this object.
  void Notify(const ControlCallbackData* data) {
    if (const Callback callback = callback_) callback(*this, data);
  }

 private:
  Callback callback_;
};

}  // namespace zentor
