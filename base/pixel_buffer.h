// A picture in the layout that Graphics Output's Blt takes: packed rows of 32-bit pixels, top row first.
// Its size may come from a file, so it is capped and allocated fallibly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>

#include "efi/protocols/graphics_output.h"

namespace zentor {

class PixelBuffer {
 public:
  // Twice an 8K screen.
  static constexpr uint64_t kMaxPixels = uint64_t{1} << 26;

  PixelBuffer() = default;

  // All black; empty when a side is 0, the picture is too large or memory is short.
  PixelBuffer(uint32_t width, uint32_t height) {
    const uint64_t count = uint64_t{width} * height;
    if (count == 0 || count > kMaxPixels) return;
    pixels_.reset(new (std::nothrow) efi::BltPixel[count]());
    if (!pixels_) return;
    width_ = width;
    height_ = height;
  }

  bool empty() const { return !pixels_; }
  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }

  efi::BltPixel* data() { return pixels_.get(); }
  const efi::BltPixel* data() const { return pixels_.get(); }
  std::span<efi::BltPixel> row(uint32_t y) { return {data() + size_t{y} * width_, width_}; }
  std::span<const efi::BltPixel> row(uint32_t y) const { return {data() + size_t{y} * width_, width_}; }

 private:
  std::unique_ptr<efi::BltPixel[]> pixels_;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
};

}  // namespace zentor
