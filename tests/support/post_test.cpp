/*
 * Loads the driver for POST tests and searches the simulated text and pixel screens for what was
 * drawn.
 */
#include "tests/support/post_test.h"

#include <algorithm>

#include "efi/variables.h"
#include "engine/post_keys.h"
#include "include/passwords.h"
#include "include/setup_variables.h"

namespace zentor {

void PostTest::StartPost(Display display) {
  const EngineSetupData data{.displayMode = static_cast<uint8_t>(display)};
  // Written first, since the driver's entry already runs inside LoadDriver.
  ASSERT_EQ(efi::WriteValue(variables::kEngineSetup, efi::kNvBs, data), EFI_SUCCESS);
  machine.LoadDriver();
  ClosePostTimer();
}

std::optional<TextPlace> PostTest::Find(std::u16string_view text) {
  for (size_t row = 0; row < sim::GetTextSize().rows; ++row) {
    if (const size_t column = sim::TextRow(row).find(text); column != text.npos)
      return TextPlace{column, row};
  }
  return std::nullopt;
}

uint8_t PostTest::AttributeOf(std::u16string_view text) {
  const auto place = Find(text);
  EXPECT_TRUE(place) << sim::ScreenText();
  return place ? sim::TextCellAt(place->column, place->row).attribute : 0;
}

sim::Area PostTest::AreaOf(uint32_t color) {
  const sim::Screen& screen = sim::GetScreen();
  // `right` and `bottom` lie one past the last pixel: a single one at (5, 7) gives right 6 and
  // bottom 8, an area of 1 x 1.
  size_t left = SIZE_MAX, top = SIZE_MAX, right = 0, bottom = 0;
  for (size_t y = 0; y < screen.height; ++y) {
    for (size_t x = 0; x < screen.width; ++x) {
      if (screen.ColorAt(x, y) != color) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = y + 1;
    }
  }
  // A match makes `right` at least 1, so 0 means that the colour was not found.
  return right == 0 ? sim::Area{} : sim::Area{left, top, right - left, bottom - top};
}

}  // namespace zentor
