// How the text-mode setup divides the screen into frames, for the two screen sizes that it knows.
#pragma once

#include <array>
#include <cstdint>

namespace zentor {

// A rectangle of cells.
struct CellRect {
  int column = 0;
  int row = 0;
  int width = 0;
  int height = 0;

  bool Contains(int x, int y) const {
    return x >= column && x < column + width && y >= row && y < row + height;
  }
};

enum class FrameType : uint32_t {
  kControls = 0,
  kTitle = 1,
  kHelp = 2,
  kKeyHelp = 3,
  kMenuBar = 4,
  kBottom = 5,
  kEmpty = 7,
};

struct FrameDescriptor {
  FrameType type = FrameType::kEmpty;
  CellRect bounds;
  uint8_t foreground = 0;
  uint8_t background = 0;
  bool active = true;
  bool bordered = false;
};

using FrameLayoutTable = std::array<FrameDescriptor, 6>;

struct ScreenLayout {
  int controlMargin = 2;
  int promptWidth = 0;
  int valueWrapMargin = 2;
  FrameLayoutTable frames;
};

// Chosen by InitScreenLayout.
extern ScreenLayout gScreenLayout;

}  // namespace zentor
