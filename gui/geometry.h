// The small value types of the GUI: colours, alignments and rectangles in whole pixels.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zentor {

using Argb = uint32_t;

// Start is left or top, end is right or bottom.
enum class Align : uint8_t { kStart = 0, kCenter = 1, kEnd = 2, kNone = 3 };

// The right and bottom edges lie outside.
struct GuiRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static constexpr GuiRect At(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }

  constexpr bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  constexpr bool Contains(const GuiRect& other) const {
    return !other.IsEmpty() && Intersection(other) == other;
  }
  constexpr bool Overlaps(const GuiRect& other) const { return !Intersection(other).IsEmpty(); }

  constexpr GuiRect Intersection(const GuiRect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  constexpr GuiRect Union(const GuiRect& other) const {
    if (other.IsEmpty()) return *this;
    if (IsEmpty()) return other;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }
  constexpr GuiRect Moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  constexpr GuiRect Grown(int margin) const {
    return {left - margin, top - margin, right + margin, bottom + margin};
  }

  constexpr bool operator==(const GuiRect&) const = default;
};

}  // namespace zentor
