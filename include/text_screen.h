// What the engine needs of the text screen: its buffers, the console mode, the POST message area and the
// banner strings. The drawing primitives are in textui/text_drawing.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "efi/types.h"

namespace zentor {

// An image of the text screen. A cell's index is row * gMaxCols + column.
struct ScreenBuffer {
  static constexpr size_t kCells = 31 * 100;

  std::array<uint8_t, kCells> attribute{};
  std::array<char16_t, kCells> character{};
};

// Where POST messages are printed and scrolled.
struct PostMessageArea {
  int topRow = 0;
  int leftColumn = 0;
  int nextRow = 0;
  int nextColumn = 0;
  int lastRow = 31;      // inclusive
  int rightLimit = 100;  // exclusive
  bool placed = false;   // messages stay in the buffer until the POST screen has placed the area
};
extern PostMessageArea gPostMessageArea;

enum class PostMessageMode { kSameLine = 0, kEndLine = 1 };

// Starts over with a blank screen of which the console shows nothing yet.
efi::Status AllocateScreenBuffers();

// Blanks the buffer and the console, and marks every row dirty.
void ClearScreenBuffer();

// A copy of the screen (null when memory is short), and its way back: a full redraw. Null is ignored.
std::unique_ptr<ScreenBuffer> SaveScreenBuffer();
void RestoreScreenBuffer(std::unique_ptr<ScreenBuffer> saved);

// Widens the range of rows that the next flush looks at. Both bounds are inclusive.
void MarkRowsDirty(int first, int last);
void MarkAllRowsDirty();

// Writes to the console what changed in the dirty rows.
void FlushScreenBuffer();

// Selects the console mode of gMaxCols x gMaxRows; without one, mode 0 with 80 x 24 cells.
void SetTextModeForScreen();

// SetTextModeForScreen, then the text-mode setup's layout for that size.
void InitScreenLayout();

// Repacks the messages printed so far for a narrower console. Call it before gMaxCols changes.
void ShrinkScreenBufferColumns(int newColumns);

efi::Status PrintPostMessage(std::u16string_view text, PostMessageMode mode);

// Fill the numbers into the version line, and into the version line and the banner, in every language.
void UpdateVersionStrings();
void UpdateBannerStrings();

}  // namespace zentor
