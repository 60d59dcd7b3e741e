#include "gui/box_blur.h"

#include <algorithm>
#include <vector>

namespace zentor {
namespace {

constexpr int kRadius = 10;
constexpr int kTaps = 2 * kRadius + 1;
constexpr Argb kOpaqueBlack = 0xFF000000;

class ChannelSums {
 public:
  void Add(Argb pixel, int weight) {
    red_ += weight * static_cast<uint8_t>(pixel >> 16);
    green_ += weight * static_cast<uint8_t>(pixel >> 8);
    blue_ += weight * static_cast<uint8_t>(pixel);
  }
  Argb Mean() const { return kOpaqueBlack | (red_ / kTaps) << 16 | (green_ / kTaps) << 8 | (blue_ / kTaps); }

 private:
  int red_ = 0;
  int green_ = 0;
  int blue_ = 0;
};

// One row or column: `count` pixels that lie `stride` apart.
void BlurLine(std::span<Argb> pixels, int count, size_t stride) {
  std::vector<Argb> source(count);
  for (int i = 0; i < count; ++i) source[i] = pixels[i * stride];
  const auto at = [&](int i) { return source[std::clamp(i, 0, count - 1)]; };

  ChannelSums window;
  for (int i = -kRadius; i <= kRadius; ++i) window.Add(at(i), 1);
  for (int i = 0; i < count; ++i) {
    pixels[i * stride] = window.Mean();
    window.Add(at(i + kRadius + 1), 1);
    window.Add(at(i - kRadius), -1);
  }
}

}  // namespace

void BoxBlurBackground(std::span<Argb> pixels, int width, int height) {
  for (int y = 0; y < height; ++y) BlurLine(pixels.subspan(static_cast<size_t>(y) * width), width, 1);
  for (int x = 0; x < width; ++x) BlurLine(pixels.subspan(x), height, width);
}

}  // namespace zentor
