#include "gui/controls/busy_spinner.h"

#include <iterator>

#include "data/image_ids.h"

namespace zentor {
namespace {

constexpr int kShortFrames = 6;
constexpr int kLongFrames = 10;
constexpr uint32_t kInitialFrameMilliseconds = 50;
constexpr uint32_t kFrameMillisecondsByStyle[] = {33, 33, 33, 33, 500, 62};

}  // namespace

CBusySpinner::CBusySpinner(CView* parent) : CControl(parent) {
  spin_.duration = kInitialFrameMilliseconds;
  spin_.repeat = true;
  spin_.onEnd = [this] {
    frame_ = (frame_ + 1) % FrameCount();
    ShowFrame();
  };
}

void CBusySpinner::ApplyProperties(LayoutProperties properties) {
  CControl::ApplyProperties(properties);
  ShowFrame();
}

void CBusySpinner::SetStyle(SpinnerStyle spinnerStyle) {
  const auto index = static_cast<size_t>(spinnerStyle);
  if (index >= std::size(kFrameMillisecondsByStyle)) return;
  spin_.duration = kFrameMillisecondsByStyle[index];
  if (spinnerStyle <= SpinnerStyle::kSlow) longSequence_ = spinnerStyle == SpinnerStyle::kSlow;
  frame_ %= FrameCount();
}

void CBusySpinner::SetRunning(bool running) {
  running ? spin_.Start() : spin_.Stop();
  ShowFrame();
}

void CBusySpinner::SetStillImage(ImageId id) {
  stillImage_ = id;
  ShowFrame();
}

int CBusySpinner::FrameCount() const { return longSequence_ ? kLongFrames : kShortFrames; }

// The ids of a sequence count down.
ImageId CBusySpinner::GetShownImage() const {
  if (stillImage_ != kNoImageId) return stillImage_;
  const ImageId first = longSequence_ ? ImageId::kFanSlow0 : ImageId::kFanFast0;
  return static_cast<ImageId>(static_cast<int>(first) - frame_);
}

void CBusySpinner::ShowFrame() {
  GetView()->ShowImage({.id = GetShownImage(), .package = style.image.normal.package});
}

}  // namespace zentor
