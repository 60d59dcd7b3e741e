#include "sim/text_screen.h"

#include <algorithm>

#include "efi/protocols/console.h"
#include "sim/firmware.h"
#include "sim/screen.h"

namespace sim {
namespace {

using efi::SimpleTextOutput;

constexpr size_t kCellWidth = 8;
constexpr size_t kCellHeight = 19;
constexpr char16_t kNarrowFollows = 0xFFF0;
constexpr char16_t kWideFollows = 0xFFF1;
constexpr uint8_t kGreyOnBlack = 0x07;
constexpr uint8_t kLastAttribute = 0x7F;

std::vector<TextSize> gModes;
std::vector<TextCell> gCells;
efi::TextOutputMode gMode{.attribute = kGreyOnBlack};
bool gWide = false;

TextCell Blank() { return {u' ', static_cast<uint8_t>(gMode.attribute)}; }

efi::BltPixel Background() {
  const auto level = [](int bit) -> uint8_t { return gMode.attribute & bit ? 0x98 : 0; };
  return {level(0x10), level(0x20), level(0x40)};
}

void NextRow() {
  const auto [columns, rows] = GetTextSize();
  if (gMode.cursorRow + 1u < rows) {
    ++gMode.cursorRow;
    return;
  }
  gCells.erase(gCells.begin(), gCells.begin() + columns);
  gCells.resize(columns * rows, Blank());
}

// The grid lies in the middle of the graphics screen.
void PutCell(char16_t character) {
  const auto [columns, rows] = GetTextSize();
  gCells[gMode.cursorRow * columns + gMode.cursorColumn] = {character, Blank().attribute};
  Screen& screen = GetScreen();
  const size_t left = (screen.width - std::min<size_t>(screen.width, columns * kCellWidth)) / 2;
  const size_t top = (screen.height - std::min<size_t>(screen.height, rows * kCellHeight)) / 2;
  screen.Fill(
      {left + gMode.cursorColumn * kCellWidth, top + gMode.cursorRow * kCellHeight, kCellWidth, kCellHeight},
      Background());
  if (++gMode.cursorColumn < static_cast<int32_t>(columns)) return;
  gMode.cursorColumn = 0;
  NextRow();
}

Status EFIAPI OutputString(SimpleTextOutput*, const char16_t* text) {
  RequireFirmwareMode();
  for (const char16_t character : std::u16string_view(text)) {
    switch (character) {
      case u'\r': gMode.cursorColumn = 0; break;
      case u'\n': NextRow(); break;
      case u'\b': gMode.cursorColumn = std::max(gMode.cursorColumn - 1, 0); break;
      case kNarrowFollows: gWide = false; break;
      case kWideFollows: gWide = true; break;
      default:
        PutCell(character);
        if (gWide) PutCell(0);
    }
  }
  return EFI_SUCCESS;
}

Status EFIAPI TestString(SimpleTextOutput*, const char16_t*) { return EFI_SUCCESS; }

bool IsSupported(size_t mode) { return mode < gModes.size() && gModes[mode].columns != 0; }

Status EFIAPI QueryMode(SimpleTextOutput*, size_t mode, size_t* columns, size_t* rows) {
  if (!IsSupported(mode)) return EFI_UNSUPPORTED;
  *columns = gModes[mode].columns;
  *rows = gModes[mode].rows;
  return EFI_SUCCESS;
}

Status EFIAPI ClearScreen(SimpleTextOutput*) {
  gCells.assign(GetTextSize().columns * GetTextSize().rows, Blank());
  gMode.cursorColumn = gMode.cursorRow = 0;
  GetScreen().Fill({0, 0, GetScreen().width, GetScreen().height}, Background());
  return EFI_SUCCESS;
}

Status EFIAPI SetMode(SimpleTextOutput* self, size_t mode) {
  if (!IsSupported(mode)) return EFI_UNSUPPORTED;
  gMode.mode = mode;
  return ClearScreen(self);
}

Status EFIAPI SetAttribute(SimpleTextOutput*, size_t attribute) {
  if (attribute > kLastAttribute) return EFI_UNSUPPORTED;
  gMode.attribute = attribute;
  return EFI_SUCCESS;
}

// As in the virtual PC, a reset goes back to mode 0.
Status EFIAPI Reset(SimpleTextOutput* self, bool) {
  gMode.attribute = kGreyOnBlack;
  return SetMode(self, 0);
}

Status EFIAPI SetCursorPosition(SimpleTextOutput*, size_t column, size_t row) {
  if (column >= GetTextSize().columns || row >= GetTextSize().rows) return EFI_UNSUPPORTED;
  gMode.cursorColumn = column;
  gMode.cursorRow = row;
  return EFI_SUCCESS;
}

Status EFIAPI EnableCursor(SimpleTextOutput*, bool visible) {
  gMode.cursorVisible = visible;
  return EFI_SUCCESS;
}

SimpleTextOutput gOutput{Reset,        OutputString, TestString,        QueryMode,    SetMode,
                         SetAttribute, ClearScreen,  SetCursorPosition, EnableCursor, &gMode};

void AppendUtf8(std::string& text, char16_t c) {
  const int continuations = c < 0x80 ? 0 : c < 0x800 ? 1 : 2;
  constexpr uint8_t kLeadBits[] = {0x00, 0xC0, 0xE0};
  text += static_cast<char>(kLeadBits[continuations] | c >> 6 * continuations);
  for (int i = continuations; i-- > 0;) text += static_cast<char>(0x80 | (c >> 6 * i & 0x3F));
}

}  // namespace

void SetTextModes(std::vector<TextSize> modes, size_t current) {
  gModes = std::move(modes);
  gMode.maxMode = gModes.size();
  IgnoreError(SetMode(&gOutput, current));
}

TextSize GetTextSize() { return gModes[gMode.mode]; }

TextCell TextCellAt(size_t column, size_t row) { return gCells[row * GetTextSize().columns + column]; }

std::u16string TextRow(size_t row) {
  std::u16string text;
  for (size_t column = 0; column < GetTextSize().columns; ++column) {
    if (const char16_t character = TextCellAt(column, row).character) text += character;
  }
  return text.substr(0, text.find_last_not_of(u' ') + 1);
}

std::string ScreenText() {
  std::string text;
  for (size_t row = 0; row < GetTextSize().rows; ++row) {
    for (const char16_t character : TextRow(row) + u'\n') AppendUtf8(text, character);
  }
  return text;
}

void ProvideTextScreen(efi::SystemTable& table) {
  SetTextModes({{80, 25}, {0, 0}, {100, 31}}, 2);
  MustInstall(table.consoleOutHandle, SimpleTextOutput::kGuid, &gOutput);
  table.standardErrorHandle = table.consoleOutHandle;
  table.conOut = table.stdErr = &gOutput;
}

}  // namespace sim
