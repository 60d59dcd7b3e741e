// Hands the screen and the pointer to another program, and takes them back when it returns.
#pragma once

namespace zentor {

// For its lifetime the pointer device is stopped; at its end the graphics mode and the picture are back.
class ScreenHandOver {
 public:
  ScreenHandOver();
  ~ScreenHandOver();
  ScreenHandOver(const ScreenHandOver&) = delete;
  ScreenHandOver& operator=(const ScreenHandOver&) = delete;
};

}  // namespace zentor
