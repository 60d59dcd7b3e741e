// Form sets can put fixed-position records, which begin with "[:", in place of an option's text.
// The texts are other drivers': one that is too short for its record is plain text.
#pragma once

#include <optional>
#include <string_view>

#include "gui/geometry.h"
#include "include/gui_value.h"

namespace zentor {

// "[:C,nn,AARRGGBB,AARRGGBB,text": nn characters of text, in a colour on a background.
struct ColoredOption {
  std::u16string_view text;
  Argb textColor;
  Argb background;
};
std::optional<ColoredOption> ParseColoredOption(std::u16string_view option);

// "[:Y,nn,R,,,,]text" as the last of exactly three options: not a choice, but a status that a combo box
// shows in place of the choice, unless the "Y" is an "N".
struct StatusOption {
  bool active;
  std::u16string_view text;
  Argb color;
};
std::optional<StatusOption> FindStatusOption(const GuiOptionList& list);

}  // namespace zentor
