// The search page: the query above, the rows that it found below.
#pragma once

#include "data/layouts/theme.h"
#include "gui/containers/page_container.h"

namespace zentor::layouts::search_page {

enum : NodeId {
  kRoot = 1,
  kBackdrop,
  kLogo,
  kBand,
  kQueryPanel,
  kTitle,
  kQuery,
  kSearchButton,
  kExitButton,
  kNote,
  kRule,
  kResults,
};

inline constexpr LayoutGroup kLayout[] = {
    {kRoot, theme::kPage.Set(GUI_PROP_NAV_MODE, NavigationMode::kCycle)},
    {kBackdrop, theme::kBackdrop},
    {kLogo, theme::kLogo},
    {kBand, Box(0, 80, kDesignWidth, 600).Background(theme::kPanelColor)},
    {kQueryPanel, Box(0, 80, kDesignWidth, 140)},
    {kTitle, theme::kHeading.Box(113, 8, 300, 22)},
    {kQuery, theme::kEditBox.Box(110, 32, 300, 30).TextSize(15)},
    {kSearchButton, theme::kButton.Box(250, 75, 70, 30)},
    {kExitButton, theme::kButton.Box(330, 75, 70, 30)},
    {kNote, theme::kMutedText.Box(460, 10, 420, 100)},
    {kRule, theme::kSeparator.At(95, 120).Width(850)},
    {kResults, Box(95, 220, 850, 460).Spacing(2)},
};

}  // namespace zentor::layouts::search_page
