#include "textui/post_messages.h"

#include <algorithm>

#include "engine/post_state.h"
#include "textui/screen_buffer.h"
#include "textui/text_drawing.h"
#include "textui/text_layout.h"

namespace zentor {

PostMessageArea gPostMessageArea;

namespace {

PostMessageArea& gArea = gPostMessageArea;

int LastRow() { return std::min(gArea.lastRow, ScreenRows() - 1); }
int RightLimit() { return std::min(gArea.rightLimit, ScreenColumns()); }

// One past the last row that holds a message.
int EndOfMessages() { return std::min(gArea.nextRow + (gArea.nextColumn > 0 ? 1 : 0), ScreenRows()); }

void CopyCells(const ScreenBuffer& source, int from, int count, int to) {
  std::copy_n(source.attribute.begin() + from, count, gActiveScreen.attribute.begin() + to);
  std::copy_n(source.character.begin() + from, count, gActiveScreen.character.begin() + to);
}

// In place, so that the cells always go where the rows go.
void MoveCellsWithin(int from, int count, int to) {
  const auto move = [&](auto& cells) {
    const auto source = cells.begin() + from;
    if (to < from) {
      std::copy(source, source + count, cells.begin() + to);
    } else {
      std::copy_backward(source, source + count, cells.begin() + to + count);
    }
  };
  move(gActiveScreen.attribute);
  move(gActiveScreen.character);
}

// Blanks every cell outside [start, start + count).
void BlankAllBut(int start, int count) {
  const auto blank = [](int from, int to) {
    std::fill(gActiveScreen.attribute.begin() + from, gActiveScreen.attribute.begin() + to,
              TEXT_ATTR_DEFAULT);
    std::fill(gActiveScreen.character.begin() + from, gActiveScreen.character.begin() + to, u' ');
  };
  blank(0, start);
  blank(start + count, ScreenBuffer::kCells);
}

void MoveAreaTo(int topRow) {
  const int end = EndOfMessages();
  const int kept = std::clamp(end - gArea.topRow, 0, LastRow() + 1 - topRow);
  const int columns = ScreenColumns();
  MoveCellsWithin((end - kept) * columns, kept * columns, topRow * columns);
  BlankAllBut(topRow * columns, kept * columns);
  gArea.nextRow += topRow - (end - kept);
  gArea.topRow = topRow;
}

// Prints what fits of the text's first line at the cursor, and takes it from the text.
void PrintLine(std::u16string_view& text, int columnLimit) {
  if (gArea.nextRow >= ScreenRows()) {
    ScrollPostMessageArea();
    gArea.nextRow = ScreenRows() - 1;
  }
  const std::u16string_view line = text.substr(0, text.find_first_of(u"\r\n"));
  size_t count = GetCharsInWidth(line, columnLimit - gArea.nextColumn);
  if (count == 0 && gArea.nextColumn == 0) count = std::min<size_t>(line.size(), 1);
  gArea.nextColumn +=
      DrawString(gArea.nextColumn, gArea.nextRow, line.substr(0, count), gPostMessageAttribute);
  text.remove_prefix(count);
}

// Takes the line break from the text, and moves the cursor if more text follows.
void BreakLine(std::u16string_view& text) {
  const bool carriageReturn = text.starts_with(u'\r');
  if (carriageReturn) text.remove_prefix(1);
  const bool lineFeed = text.starts_with(u'\n');
  if (lineFeed) text.remove_prefix(1);
  if (text.empty()) return;
  gArea.nextColumn = 0;
  if (lineFeed || !carriageReturn) ++gArea.nextRow;
}

void ScrollCursorIntoArea() {
  ScrollPostMessageArea();
  gArea.nextRow = LastRow();
}

}  // namespace

void ScrollPostMessageArea() {
  // An area of one row, below a logo as tall as the screen, still makes room for the next line.
  if (gArea.topRow > LastRow()) return;
  const int columns = ScreenColumns();
  const int width = RightLimit() - gArea.leftColumn;
  for (int row = gArea.topRow; row < LastRow(); ++row) {
    CopyCells(gActiveScreen, (row + 1) * columns + gArea.leftColumn, width, row * columns + gArea.leftColumn);
  }
  std::fill_n(&gActiveScreen.character[LastRow() * columns + gArea.leftColumn], width, u' ');
}

efi::Status PrintPostMessage(std::u16string_view text, PostMessageMode mode) {
  const bool endsLine = mode == PostMessageMode::kEndLine;
  // Unless it follows a full area, text on the same line stays wherever its caller put the cursor.
  if (endsLine ? gArea.nextRow > LastRow() : gArea.nextRow == LastRow() + 1) {
    ScrollCursorIntoArea();
    if (endsLine) gArea.nextColumn = gArea.leftColumn;
  }
  while (!text.empty()) {
    PrintLine(text, endsLine ? RightLimit() : ScreenColumns());
    BreakLine(text);
  }
  if (gArea.placed) {
    MarkRowsDirty(gArea.topRow, gArea.nextRow);
    FlushScreenBuffer();
  }
  if (endsLine) {
    gArea.nextColumn = gArea.leftColumn;
    gArea.nextRow = std::min(gArea.nextRow + 1, ScreenRows());
  } else if (gArea.nextRow > LastRow()) {
    ScrollCursorIntoArea();
  }
  return EFI_SUCCESS;
}

void SetPostMessageArea(int topRow) {
  if (!gArea.placed) {
    gArea.lastRow = LastRow();
    gArea.rightLimit = RightLimit();
    MoveAreaTo(std::clamp(topRow, 0, LastRow()));
    gArea.placed = true;
  }
  if (EndOfMessages() <= gArea.topRow) return;
  MarkRowsDirty(gArea.topRow, EndOfMessages() - 1);
  FlushScreenBuffer();
}

void ShrinkScreenBufferColumns(int newColumns) {
  const int oldColumns = ScreenColumns();
  if (newColumns <= 0 || newColumns >= oldColumns) return;
  const int rows = EndOfMessages();
  for (int row = 1; row < rows; ++row)
    CopyCells(gActiveScreen, row * oldColumns, newColumns, row * newColumns);
  std::fill_n(gActiveScreen.character.begin() + rows * newColumns, rows * (oldColumns - newColumns), u' ');
}

}  // namespace zentor
