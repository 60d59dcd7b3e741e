#include "textui/screen_buffer.h"

#include <algorithm>
#include <new>
#include <optional>

#include "efi/protocols/console.h"
#include "efi/tables.h"
#include "engine/post_state.h"
#include "textui/text_layout.h"

namespace zentor {

ScreenBuffer gActiveScreen;

namespace {

constexpr int kFallbackColumns = 80;
constexpr int kFallbackRows = 24;

// Moving the cursor costs about as much as writing this many cells.
constexpr int kWorthSkipping = 10;

struct RowRange {
  int first;
  int last;
};

ScreenBuffer gFlushedScreen;
std::optional<RowRange> gDirtyRows;

// The cells from `begin` up to, but without, `end`.
struct Cells {
  int begin;
  int end;

  int size() const { return end - begin; }
};

template <typename T>
bool Unchanged(std::array<T, ScreenBuffer::kCells> ScreenBuffer::*plane, Cells cells) {
  const T* active = (gActiveScreen.*plane).data();
  return std::equal(active + cells.begin, active + cells.end, (gFlushedScreen.*plane).data() + cells.begin);
}

int NextGlyph(int cell) { return cell + CellsOfGlyph(gActiveScreen.character[cell]); }

// The leading cells of `row` that share one attribute.
Cells FirstRun(Cells row) {
  int end = row.begin;
  while (end < row.end && gActiveScreen.attribute[end] == gActiveScreen.attribute[row.begin])
    end = NextGlyph(end);
  return {row.begin, std::min(end, row.end)};
}

// From the first changed glyph of a run to its last one; empty, at the run's end, when none changed.
Cells ChangedGlyphs(Cells run) {
  Cells changed{run.end, run.end};
  for (int cell = run.begin; cell < run.end; cell = NextGlyph(cell)) {
    if (gActiveScreen.character[cell] == gFlushedScreen.character[cell]) continue;
    changed = {std::min(changed.begin, cell), NextGlyph(cell)};
  }
  // Writing over the left half of a wide glyph would leave its right half standing.
  if (changed.end < run.end && IsWideGlyph(gFlushedScreen.character[changed.end - 1])) {
    changed.end = NextGlyph(changed.end);
  }
  return {changed.begin, std::min(changed.end, run.end)};
}

// The run, less a long unchanged head and tail.
Cells PartToWrite(Cells run) {
  if (run.size() <= kWorthSkipping || !Unchanged(&ScreenBuffer::attribute, run)) return run;
  const Cells changed = ChangedGlyphs(run);
  return {changed.begin - run.begin > kWorthSkipping ? changed.begin : run.begin,
          run.end - changed.end >= kWorthSkipping ? changed.end : run.end};
}

// Writes cells to the console, setting its attribute and cursor only when they are not right already.
class ConsoleWriter {
 public:
  explicit ConsoleWriter(efi::SimpleTextOutput* console) : console_(console) {}

  void WriteRow(Cells row) {
    IgnoreError(console_->EnableCursor(console_, false));
    while (row.size() > 0) {
      const Cells run = FirstRun(row);
      if (const Cells part = PartToWrite(run); part.size() > 0) Write(part);
      row.begin = run.end;
    }
  }

 private:
  void Write(Cells cells) {
    std::array<char16_t, kWideScreenColumns + 1> line{};
    size_t length = 0;
    for (int cell = cells.begin; cell < cells.end; cell = NextGlyph(cell)) {
      line[length++] = NextGlyph(cell) <= cells.end ? gActiveScreen.character[cell] : u' ';
    }
    if (attribute_ != gActiveScreen.attribute[cells.begin]) {
      attribute_ = gActiveScreen.attribute[cells.begin];
      IgnoreError(console_->SetAttribute(console_, *attribute_));
    }
    const int column = cells.begin % ScreenColumns();
    if (cursor_ != cells.begin || column == 0) {
      IgnoreError(console_->SetCursorPosition(console_, column, cells.begin / ScreenColumns()));
    }
    IgnoreError(console_->OutputString(console_, line.data()));
    // A console may draw a wide glyph over two cells and yet move its cursor by one.
    const bool allNarrow = static_cast<int>(length) == cells.size();
    cursor_ = allNarrow ? std::optional(cells.end) : std::nullopt;
  }

  efi::SimpleTextOutput* console_;
  std::optional<uint8_t> attribute_;
  std::optional<int> cursor_;
};

}  // namespace

int ScreenRows() { return static_cast<int>(std::clamp<uint64_t>(gMaxRows, 1, kWideScreenRows)); }

int ScreenColumns() { return static_cast<int>(std::clamp<uint64_t>(gMaxCols, 1, kWideScreenColumns)); }

void UseFallbackScreenSize() {
  gMaxRows = kFallbackRows;
  gMaxCols = kFallbackColumns;
}

efi::Status AllocateScreenBuffers() {
  InitScreenBuffer();
  ForgetFlushedScreen();
  return EFI_SUCCESS;
}

void InitScreenBuffer() {
  gActiveScreen.attribute.fill(TEXT_ATTR_DEFAULT);
  gActiveScreen.character.fill(u' ');
}

void ForgetFlushedScreen() {
  gFlushedScreen.attribute.fill(0);
  gFlushedScreen.character.fill(0);
}

void ClearConsole() {
  if (auto* console = gST->conOut) {
    IgnoreError(console->EnableCursor(console, false));
    IgnoreError(console->SetAttribute(console, TEXT_ATTR_DEFAULT));
    IgnoreError(console->ClearScreen(console));
  }
  ForgetFlushedScreen();
  gDirtyRows.reset();
}

void ClearScreenBuffer() {
  InitScreenBuffer();
  ClearConsole();
  MarkAllRowsDirty();
}

std::unique_ptr<ScreenBuffer> SaveScreenBuffer() {
  return std::unique_ptr<ScreenBuffer>(new (std::nothrow) ScreenBuffer(gActiveScreen));
}

void RestoreScreenBuffer(std::unique_ptr<ScreenBuffer> saved) {
  if (!saved) return;
  gActiveScreen = *saved;
  ForgetFlushedScreen();
  MarkAllRowsDirty();
  FlushScreenBuffer();
}

void SetTextModeForScreen() {
  auto* console = gST->conOut;
  if (!console) return;
  IgnoreError(console->Reset(console, false));
  ForgetFlushedScreen();
  for (int mode = 0; mode < console->mode->maxMode; ++mode) {
    size_t columns = 0;
    size_t rows = 0;
    if (Failed(console->QueryMode(console, mode, &columns, &rows))) continue;
    if (columns != gMaxCols || rows != gMaxRows) continue;
    if (!Failed(console->SetMode(console, mode))) return;
    break;
  }
  UseFallbackScreenSize();
  IgnoreError(console->SetMode(console, 0));
}

void MarkRowsDirty(int first, int last) {
  if (first > last) std::swap(first, last);
  const RowRange known = gDirtyRows.value_or(RowRange{first, last});
  gDirtyRows = RowRange{std::min(known.first, first), std::max(known.last, last)};
}

void MarkAllRowsDirty() { MarkRowsDirty(0, ScreenRows() - 1); }

void FlushScreenBuffer() {
  if (!gDirtyRows || !gST->conOut) return;
  const RowRange dirty = *gDirtyRows;
  gDirtyRows.reset();

  const int columns = ScreenColumns();
  const int bottomRight = ScreenRows() * columns - 1;  // writing it would scroll the console
  ConsoleWriter writer(gST->conOut);
  for (int row = std::max(dirty.first, 0); row <= std::min(dirty.last, ScreenRows() - 1); ++row) {
    const Cells cells{row * columns, std::min((row + 1) * columns, bottomRight)};
    if (Unchanged(&ScreenBuffer::attribute, cells) && Unchanged(&ScreenBuffer::character, cells)) continue;
    writer.WriteRow(cells);
    std::copy_n(&gActiveScreen.attribute[cells.begin], cells.size(), &gFlushedScreen.attribute[cells.begin]);
    std::copy_n(&gActiveScreen.character[cells.begin], cells.size(), &gFlushedScreen.character[cells.begin]);
  }
}

}  // namespace zentor
