// A fan that turns by stepping through a sequence of pictures, or shows one still picture.
#pragma once

#include "gui/control.h"

namespace zentor {

// The first two choose the sequence, whose length sets the speed; the others only the time of a frame.
enum class SpinnerStyle : uint8_t {
  kFast = 0,
  kSlow = 1,
  kQuickFrames = 2,
  kQuickFramesAlt = 3,
  kHalfSecondFrames = 4,
  kSixteenthSecondFrames = 5,
};

class CBusySpinner final : public CControl {
 public:
  explicit CBusySpinner(CView* parent);

  void ApplyProperties(LayoutProperties properties) override;
  CView* GetContentView() override { return GetView(); }

  void SetStyle(SpinnerStyle spinnerStyle);
  void SetRunning(bool running);  // the frame stays where it is
  bool IsRunning() const { return spin_.IsRunning(); }
  void SetStillImage(ImageId id);  // shown in place of the sequence, unless it is kNoImageId
  ImageId GetShownImage() const;

 private:
  int FrameCount() const;
  void ShowFrame();

  CAnimation spin_;
  ImageId stillImage_ = kNoImageId;
  int frame_ = 0;
  bool longSequence_ = false;
};

}  // namespace zentor
