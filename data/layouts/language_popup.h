// The list of languages below a page's language button.
#pragma once

#include "data/layouts/theme.h"

namespace zentor::layouts::language_popup {

enum : NodeId { kPopup = 1, kList };

inline constexpr int kGapBelowButton = 3;
inline constexpr Argb kChosenColor = 0xFF1CECFE;

inline constexpr LayoutGroup kLayout[] = {
    {kPopup, theme::kFullScreen},  // clear; it keeps the pointer off the page below
    {kList, theme::kText.Box(0, 0, 250, 300)
                .Set(GUI_PROP_CLOSE_ON_OUTSIDE_RELEASE)
                .Set(GUI_PROP_BORDER, theme::kAccentColor)
                .Set(GUI_PROP_LIST_BACKGROUND, theme::kWhite)
                .Set(GUI_PROP_ROW_TEXT_COLOR, theme::kBackdropColor)
                .Set(GUI_PROP_ROW_BACKGROUND_FOCUSED, kChosenColor)
                .Set(GUI_PROP_ROW_BACKGROUND_HOVERED, 0xFFD3F7FB)
                .Set(GUI_PROP_ROW_BACKGROUND_HOVERED_FOCUSED, kChosenColor)},
};

}  // namespace zentor::layouts::language_popup
