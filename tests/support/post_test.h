// The fixture for what happens during POST: the driver is loaded, but the board has not handed over to it.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/post_state.h"
#include "sim/screen.h"
#include "sim/text_screen.h"
#include "tests/support/machine.h"

namespace zentor {

struct TextPlace {
  size_t column;
  size_t row;

  bool operator==(const TextPlace&) const = default;
};

class PostTest : public testing::Test {
 protected:
  enum class Display : uint8_t { kText = 0, kLogo = 1, kNativeLogo = 2 };

  // Keys then go to the test's boxes, not to the POST hot-key check.
  void StartPost(Display display = Display::kText);

  // Where the text console first shows `text`.
  static std::optional<TextPlace> Find(std::u16string_view text);
  static uint8_t AttributeOf(std::u16string_view text);

  // The box around all pixels of that colour.
  static sim::Area AreaOf(uint32_t color);

  Machine machine;
};

}  // namespace zentor
