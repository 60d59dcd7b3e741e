// The search page: the query above, the rows that it found below.
#pragma once

#include "data/layouts/theme.h"

namespace zentor::layouts::search_page {

enum : NodeId {
  kRoot = 1,
  kBackdrop,
  kLogo,
  kVersionLine,
  kBand,
  kTitle,
  kQuery,
  kSearchButton,
  kExitButton,
  kNote,
  kRule,
  kResults,
};

inline constexpr LayoutGroup kLayout[] = {
    {kRoot, theme::kPage},
    {kBackdrop, theme::kBackdrop},
    {kLogo, theme::kLogo},
    {kVersionLine, theme::kVersionLine},
    {kBand, Box(0, 80, kDesignWidth, 600).Background(theme::kPanelColor)},
    {kTitle, theme::kHeading.Box(113, 88, 300, 22)},
    {kQuery, theme::kEditBox.Box(110, 112, 300, 30).TextSize(15)},
    {kSearchButton, theme::kButton.Box(250, 155, 70, 30)},
    {kExitButton, theme::kButton.Box(330, 155, 70, 30)},
    {kNote, theme::kMutedText.Box(460, 90, 420, 100)},
    {kRule, theme::kSeparator.At(95, 200).Width(850)},
    {kResults, Box(95, 220, 850, 460).Spacing(2)},
};

}  // namespace zentor::layouts::search_page
