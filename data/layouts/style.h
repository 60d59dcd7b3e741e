// The vocabulary of layout tables. A style is a set of layout properties in the 1024 x 768 design space,
// made by chaining from one of the theme's: {kOk, theme::kButton.At(520, 534)}.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "gui/geometry.h"
#include "include/layout_property.h"

namespace zentor {

// Names a node within its tree, and its group in the tree's layout table.
using NodeId = uint32_t;
inline constexpr NodeId kNoNode = 0;

class Style {
 public:
  struct Entry {
    LayoutPropertyId id{};
    uint32_t value = 0;
  };

  // A property that the style has already keeps its place and takes the new value.
  template <typename Value = bool>
  constexpr Style Set(LayoutPropertyId id, Value value = true) const {
    Style style = *this;
    size_t place = 0;
    while (place < count_ && entries_[place].id != id) ++place;
    style.entries_[place] = {id, static_cast<uint32_t>(value)};
    if (place == count_) ++style.count_;
    return style;
  }

  constexpr Style At(int x, int y) const { return Set(GUI_PROP_X, x).Set(GUI_PROP_Y, y); }
  constexpr Style Width(int width) const { return Set(GUI_PROP_WIDTH, width); }
  constexpr Style Height(int height) const { return Set(GUI_PROP_HEIGHT, height); }
  constexpr Style Size(int width, int height) const { return Width(width).Height(height); }
  constexpr Style Box(int x, int y, int width, int height) const { return At(x, y).Size(width, height); }
  constexpr Style AutoHeight() const { return Set(GUI_PROP_AUTO_HEIGHT); }

  constexpr Style Background(Argb color) const { return Set(GUI_PROP_BACKGROUND, color); }
  constexpr Style Image(ImageId image) const { return Set(GUI_PROP_IMAGE, image); }
  // A button's icon, the same in every state.
  constexpr Style Icon(ImageId icon) const {
    return Set(GUI_PROP_ICON, icon)
        .Set(GUI_PROP_ICON_FOCUSED, icon)
        .Set(GUI_PROP_ICON_HOVERED, icon)
        .Set(GUI_PROP_ICON_HOVERED_FOCUSED, icon);
  }

  constexpr Style TextSize(int size) const { return Set(GUI_PROP_TEXT_SIZE, size); }
  constexpr Style TextColor(Argb color) const { return Set(GUI_PROP_TEXT_COLOR, color); }
  constexpr Style TextAlign(Align align) const { return Set(GUI_PROP_TEXT_ALIGN, align); }
  constexpr Style Centered() const { return TextAlign(Align::kCenter); }
  constexpr Style VerticallyCentered() const { return Set(GUI_PROP_TEXT_V_ALIGN, Align::kCenter); }
  constexpr Style Font(const efi::Guid& font) const {
    Style style = *this;
    style.font_ = &font;
    return style;
  }

  // A panel's distance from its edge to its children, and between them.
  constexpr Style Margins(int x, int y) const { return Set(GUI_PROP_MARGIN_X, x).Set(GUI_PROP_MARGIN_Y, y); }
  constexpr Style Gaps(int x, int y) const { return Set(GUI_PROP_SPACING_X, x).Set(GUI_PROP_SPACING_Y, y); }
  // A list's distance between its items.
  constexpr Style Spacing(int gap) const { return Set(GUI_PROP_SPACING, gap); }

  constexpr std::span<const Entry> entries() const { return {entries_.data(), count_}; }
  constexpr const efi::Guid* font() const { return font_; }

 private:
  // A style that outgrows this does not compile.
  static constexpr size_t kCapacity = 48;

  std::array<Entry, kCapacity> entries_{};
  size_t count_ = 0;
  const efi::Guid* font_ = nullptr;
};

// For a node that has no look of its own.
constexpr Style Box(int x, int y, int width, int height) { return Style().Box(x, y, width, height); }

struct LayoutGroup {
  NodeId id;
  Style style;
};
using LayoutTable = std::span<const LayoutGroup>;

}  // namespace zentor
