// The two sides of pointer input: the source that the application polls, and those whom it tells.
#pragma once

#include <optional>

namespace zentor {

struct PointerState {
  int x = 0;
  int y = 0;
  bool left = false;
  bool right = false;
  bool third = false;
  bool scrollUp = false;
  bool scrollDown = false;
};

class PointerSource {
 public:
  virtual ~PointerSource() = default;

  // Nothing when there is no device or the reading has not changed.
  virtual std::optional<PointerState> GetState() = 0;
  // Once in every pass of the main loop.
  virtual void ServicePass() {}
};

// Positions are screen pixels.
class PointerListener {
 public:
  virtual void OnPointerMove(int x, int y) = 0;
  virtual void OnLeftDown(int /*x*/, int /*y*/) {}
  virtual void OnLeftUp(int /*x*/, int /*y*/) {}
  virtual void OnRightDown(int /*x*/, int /*y*/) {}
  virtual void OnRightUp(int /*x*/, int /*y*/) {}
  virtual void OnThirdButton(int /*x*/, int /*y*/) {}
  virtual void ClearHover() {}
  // Ends a press or drag in progress so that it cannot become a click.
  virtual void CancelPress() = 0;

 protected:
  ~PointerListener() = default;
};

}  // namespace zentor
