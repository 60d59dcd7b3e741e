// The "Setup Tree Map" page: the board's pages, the tree of one page's items, and the favourites.
#pragma once

#include "data/layouts/theme.h"
#include "gui/containers/page_container.h"

namespace zentor::layouts::tree_map {

enum : NodeId {
  kRoot = 1,
  kBackdrop,
  kLogo,
  kVersionLine,
  kPageListPanel,
  kTreePanel,
  kFavoritesPanel,
  kTreeTitle,
  kFavoritesTitle,
  kPageList,
  kPageEntry,
  kTree,
  kLeaf,
  kBranch,
  kPageUp,
  kPageDown,
  kExpandToggle,
  kCollapseToggle,
  kExpandLabel,
  kFavoritesList,
  kFavorite,
  kRecoverDefault,
  kDeleteAll,
  kExit,
  kHelpIcon,
  kHelp,
};

constexpr Style TreeButton(int x, ImageId normal, ImageId active) {
  return Box(x, 631, 30, 27)
      .Image(normal)
      .Set(GUI_PROP_IMAGE_FOCUSED, active)
      .Set(GUI_PROP_IMAGE_HOVERED, active)
      .Set(GUI_PROP_IMAGE_HOVERED_FOCUSED, active);
}

inline constexpr Style kTreeNode = Style()
                                       .Width(439)
                                       .AutoHeight()
                                       .TextSize(14)
                                       .Set(GUI_PROP_MARKER, ImageId::kAddMark)
                                       .Set(GUI_PROP_MARKER_HOT, ImageId::kAddMarkHot);

inline constexpr LayoutGroup kLayout[] = {
    {kRoot, theme::kPage.Set(GUI_PROP_NAV_MODE, NavigationMode::kTabCycle)},
    {kBackdrop, theme::kBackdrop},
    {kLogo, theme::kLogo},
    {kVersionLine, theme::kVersionLine},
    {kPageListPanel, Box(15, 108, 127, 550).Background(theme::kPanelColor)},
    {kTreePanel, Box(143, 108, 469, 516).Background(theme::kFieldColor)},
    {kFavoritesPanel, Box(624, 108, 382, 357).Background(theme::kPanelColor)},
    {kTreeTitle, theme::kHeading.Box(14, 82, 590, 24)},
    {kFavoritesTitle, theme::kHeading.Box(624, 82, 382, 24)},

    {kPageList, Box(15, 108, 127, 550)},
    {kPageEntry, theme::kFlatButton.Size(127, 36)
                     .Set(GUI_PROP_TEXT_X, 10)
                     .Set(GUI_PROP_TEXT_COLOR_SELECTED, theme::kAccentColor)},

    {kTree, Box(149, 110, 459, 512)},
    {kLeaf, kTreeNode},
    {kBranch, kTreeNode.Set(GUI_PROP_EXPANDABLE)
                  .Set(GUI_PROP_COLLAPSED_ICON, ImageId::kTreeMarkCollapsed)
                  .Set(GUI_PROP_EXPANDED_ICON, ImageId::kTreeMarkExpanded)},
    {kPageUp, TreeButton(149, ImageId::kTreePageUp, ImageId::kTreePageUpFocused)},
    {kPageDown, TreeButton(185, ImageId::kTreePageDown, ImageId::kTreePageDownFocused)},
    {kExpandToggle, TreeButton(237, ImageId::kTreeExpandAll, ImageId::kTreeExpandAllFocused)},
    {kCollapseToggle, TreeButton(237, ImageId::kTreeCollapseAll, ImageId::kTreeCollapseAllFocused)},
    {kExpandLabel, theme::kMutedText.Box(275, 631, 300, 27).VerticallyCentered()},

    {kFavoritesList, Box(624, 108, 382, 357)},
    {kFavorite, theme::kFlatButton.Size(368, 27)
                    .Set(GUI_PROP_TEXT_X, 12)
                    .Set(GUI_PROP_BADGE, ImageId::kRemoveBadge)
                    .Set(GUI_PROP_BADGE_HOT, ImageId::kRemoveBadgeHot)},
    {kRecoverDefault, theme::kButton.Box(624, 473, 138, 32)},
    {kDeleteAll, theme::kButton.Box(768, 473, 116, 32)},
    {kExit, theme::kButton.Box(890, 473, 116, 32)},
    {kHelpIcon, Box(624, 516, 26, 26).Image(ImageId::kHelpInfo)},
    {kHelp, theme::kMutedText.TextSize(13).Box(657, 516, 349, 220)},
};

}  // namespace zentor::layouts::tree_map
