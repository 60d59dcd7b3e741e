#include "board/keyboard_picture.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "base/text.h"

namespace board {
namespace {

// Defines kGlyphWidth, kGlyphHeight, and kGlyphs: for each character from the blank on, its advance and its
// coverage.
#include "data/key_cap_glyphs.inc"

constexpr uint32_t kBoardColor = 0xFF111B27;
constexpr uint32_t kKeyColor = 0xFF2C4057;
constexpr uint32_t kFunctionKeyColor = 0xFF1E2E41;
constexpr uint32_t kLitKeyColor = 0xFF14566A;
constexpr uint32_t kLabelColor = 0xFFE8EEF5;
constexpr int kGap = 4;

struct FunctionKey {
  std::string_view label;
  char16_t character;
  efi::ScanCode scanCode;
  int width;  // in halves of an ordinary key
};

constexpr FunctionKey kFunctionKeys[] = {
    {"Back", u'\b', efi::ScanCode::kNone, 4},  {"Tab", u'\t', efi::ScanCode::kNone, 4},
    {"Enter", u'\r', efi::ScanCode::kNone, 4}, {"Esc", 0, efi::ScanCode::kEscape, 4},
    {"Shift", 0, efi::ScanCode::kNone, 5},     {"Space", u' ', efi::ScanCode::kNone, 30},
};

constexpr std::string_view kLowerCaseRows[] = {
    "` 1 2 3 4 5 6 7 8 9 0 - = Back", "Tab q w e r t y u i o p [ ] \\", "Esc a s d f g h j k l ; ' Enter",
    "Shift z x c v b n m , . / Shift", "Space"};
constexpr std::string_view kUpperCaseRows[] = {
    "~ ! @ # $ % ^ & * ( ) _ + Back", "Tab Q W E R T Y U I O P { } |", "Esc A S D F G H J K L : \" Enter",
    "Shift Z X C V B N M < > ? Shift", "Space"};
constexpr std::string_view kNumericRows[] = {"7 8 9 Back", "4 5 6 Tab", "1 2 3 Esc", "- 0 + Enter"};

std::span<const std::string_view> RowsOf(KeyboardLayout layout) {
  if (layout == KeyboardLayout::kNumeric) return kNumericRows;
  return layout == KeyboardLayout::kUpperCase ? kUpperCaseRows : kLowerCaseRows;
}

FunctionKey Describe(std::string_view label) {
  for (const FunctionKey& key : kFunctionKeys) {
    if (key.label == label) return key;
  }
  return {label, static_cast<char16_t>(label.front()), efi::ScanCode::kNone, 2};
}

// The keys share the whole width between them.
void LayOutRow(std::string_view row, int top, int height, std::vector<KeyCap>& keys) {
  const std::vector<std::string_view> labels = zentor::Split(row, ' ');
  int total = 0;
  for (const std::string_view label : labels) total += Describe(label).width;
  int used = 0;
  for (const std::string_view label : labels) {
    const FunctionKey key = Describe(label);
    const int left = kGap + (kKeyboardWidth - kGap) * used / total;
    used += key.width;
    const int right = (kKeyboardWidth - kGap) * used / total;
    keys.push_back({std::string(label), key.character, key.scanCode, left, top, right - left, height});
  }
}

uint32_t Blend(uint32_t under, uint32_t over, unsigned coverage) {
  uint32_t blended = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    blended |= ((under >> shift & 0xFF) * (0xFF - coverage) + (over >> shift & 0xFF) * coverage) / 0xFF
               << shift;
  }
  return blended;
}

void DrawLabel(const KeyCap& key, std::span<uint32_t> pixels) {
  int width = 0;
  for (const char character : key.label) width += kGlyphs[character - ' '].advance;
  int left = (key.width - width) / 2;
  const int top = (key.height - kGlyphHeight) / 2;
  for (const char character : key.label) {
    const Glyph& glyph = kGlyphs[character - ' '];
    for (int y = 0; y < kGlyphHeight; ++y) {
      for (int x = 0; x < std::min(kGlyphWidth, key.width - left); ++x) {
        uint32_t& pixel = pixels[(top + y) * key.width + left + x];
        pixel = Blend(pixel, kLabelColor, glyph.coverage[y * kGlyphWidth + x]);
      }
    }
    left += glyph.advance;
  }
}

void RoundCorners(const KeyCap& key, std::span<uint32_t> pixels) {
  constexpr int kRadius = 4;
  constexpr uint8_t kOutside[kRadius][kRadius] = {
      {255, 215, 85, 10}, {215, 15, 0, 0}, {85, 0, 0, 0}, {10, 0, 0, 0}};
  for (int y = 0; y < key.height; ++y) {
    const int row = std::min(y, key.height - 1 - y);
    for (int x = 0; row < kRadius && x < key.width; ++x) {
      const int column = std::min(x, key.width - 1 - x);
      uint32_t& pixel = pixels[y * key.width + x];
      if (column < kRadius) pixel = Blend(pixel, kBoardColor, kOutside[row][column]);
    }
  }
}

}  // namespace

std::vector<KeyCap> LayOutKeys(KeyboardLayout layout) {
  const std::span<const std::string_view> rows = RowsOf(layout);
  const int pitch = (kKeyboardHeight - kGap) / static_cast<int>(rows.size());
  std::vector<KeyCap> keys;
  int top = kGap;
  for (const std::string_view row : rows) {
    LayOutRow(row, top, pitch - kGap, keys);
    top += pitch;
  }
  return keys;
}

std::vector<uint32_t> DrawKey(const KeyCap& key, bool lit) {
  std::vector<uint32_t> pixels(key.width * key.height, lit                    ? kLitKeyColor
                                                       : key.label.size() > 1 ? kFunctionKeyColor
                                                                              : kKeyColor);
  RoundCorners(key, pixels);
  DrawLabel(key, pixels);
  return pixels;
}

std::vector<uint32_t> DrawKeyboard(KeyboardLayout layout) {
  std::vector<uint32_t> picture(kKeyboardWidth * kKeyboardHeight, kBoardColor);
  for (const KeyCap& key : LayOutKeys(layout)) {
    const std::vector<uint32_t> pixels = DrawKey(key, key.IsShift() && layout == KeyboardLayout::kUpperCase);
    for (int y = 0; y < key.height; ++y) {
      std::copy_n(&pixels[y * key.width], key.width, &picture[(key.top + y) * kKeyboardWidth + key.left]);
    }
  }
  return picture;
}

}  // namespace board
