// The card with the FAQ page's code, above the button at the right of the bottom bar.
#pragma once

#include "data/layouts/theme.h"

namespace zentor::layouts::faq_popup {

enum : NodeId { kBorder = 1, kCard, kCode, kHint };

inline constexpr LayoutGroup kLayout[] = {
    {kBorder, Box(714, 600, 300, 101).Background(theme::kAccentColor)},
    {kCard, Box(1, 1, 298, 99).Background(theme::kRaisedColor)},
    {kCode, Box(10, 10, 81, 81).Image(ImageId::kFaqCode)},
    {kHint, theme::kText.Box(101, 10, 190, 81).VerticallyCentered()},
};

}  // namespace zentor::layouts::faq_popup
