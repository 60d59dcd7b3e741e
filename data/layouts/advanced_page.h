// The frame of the advanced-mode page, and the engine pages inside it.
#pragma once

#include "data/layouts/theme.h"
#include "gui/containers/page_container.h"
#include "gui/containers/panel_container.h"

namespace zentor::layouts::advanced_page {

enum : NodeId {
  kRoot = 1,
  kBackdrop,
  kPanels,
  kLogo,
  kTitle,
  kVersionLine,

  kContent,
  kTabBar,
  kTab,
  kPageHost,
  kHelpIcon,
  kHelpLine,

  kTopBar,
  kClock,
  kToolBand,
  kToolRow,
  kLanguageButton,
  kFavoritesButton,
  kFanButton,
  kHotKeysButton,
  kSearchButton,

  kBottomBar,
  kLastModifiedButton,
  kFirstDivider,
  kEasyModeButton,
  kSecondDivider,
  kFaqButton,

  kFormPage,
  kControlList,
  kPageHeader,
  kBackButton,
};

inline constexpr Style kBarButton = theme::kToolButton.Set(GUI_PROP_HOVER_EVENTS, false);

// The tab of the page on show keeps its mark while the focus is elsewhere.
inline constexpr Style kTabButton = theme::kFlatButton.TextSize(18)
                                        .Height(29)
                                        .Set(GUI_PROP_FACE_AUTO_SIZE)
                                        .Set(GUI_PROP_LABEL_WIDTH, 400)
                                        .Set(GUI_PROP_TEXT_X, 16)
                                        .TextColor(theme::kMutedColor)
                                        .Set(GUI_PROP_TEXT_COLOR_SELECTED, theme::kWhite)
                                        .Set(GUI_PROP_IMAGE_FOCUSED, ImageId::kTabCurrent)
                                        .Set(GUI_PROP_IMAGE_HOVERED_FOCUSED, ImageId::kTabCurrent);

inline constexpr LayoutGroup kLayout[] = {
    {kRoot, theme::kPage.Set(GUI_PROP_NAV_MODE, NavigationMode::kTabCycle)},
    {kBackdrop, theme::kBackdrop},
    {kPanels, theme::kFullScreen.Image(ImageId::kAdvancedPanels)},
    {kLogo, theme::kLogo},
    {kTitle, theme::kPageTitle},
    {kVersionLine, theme::kVersionLine},

    {kContent, Box(0, 81, 1024, 618)},
    {kTabBar, Box(6, 0, 825, 29).Set(GUI_PROP_SELECTION_GROUP).Set(GUI_PROP_ACTIVATE_ON_MOVE)},
    {kTab, kTabButton},
    {kPageHost,
     Box(0, 30, 837, 466).Set(GUI_PROP_NAV_MODE, NavigationMode::kTransparent).Set(GUI_PROP_CLIP_CONTENT)},
    {kHelpIcon, Box(13, 513, 26, 26).Image(ImageId::kHelpInfo)},
    {kHelpLine, theme::kText.Box(50, 517, 772, 96)},

    {kTopBar, Box(0, 0, 1024, 79).Set(GUI_PROP_NAV_MODE, NavigationMode::kRowPassVertical)},
    {kClock, theme::kClock.Box(18, 39, 178, 36)},
    {kToolBand, Box(202, 43, 828, 30).Image(ImageId::kToolBarBand)},
    {kToolRow, Box(208, 45, 816, 26).Spacing(12).Set(GUI_PROP_NO_WRAP)},
    {kLanguageButton, theme::kToolButton.Icon(ImageId::kToolLanguage)},
    {kFavoritesButton, theme::kToolButton.Icon(ImageId::kToolFavorite)},
    {kFanButton, theme::kToolButton.Icon(ImageId::kToolFan)},
    {kHotKeysButton, theme::kToolButton.Icon(ImageId::kToolHotKeys)},
    {kSearchButton, theme::kToolButton.Icon(ImageId::kToolSearch)},

    {kBottomBar, Box(0, 706, 1024, 29).Set(GUI_PROP_CORNER_MODE, PanelMode::kBottomRight)},
    {kLastModifiedButton, kBarButton.Icon(ImageId::kToolHistory)},
    {kFirstDivider, theme::kBarDivider},
    {kEasyModeButton, kBarButton.Icon(ImageId::kToolModeSwitch)},
    {kSecondDivider, theme::kBarDivider},
    {kFaqButton, theme::kToolButton.Icon(ImageId::kToolFaq)},

    {kFormPage, Box(0, 0, 837, 466)},
    {kControlList, Box(0, 5, 837, 456)},
    {kPageHeader, Box(6, 0, 816, 36)
                      .Margins(8, 2)
                      .Set(GUI_PROP_BACKGROUND_FOCUSED, theme::kFocusColor)
                      .Set(GUI_PROP_BACKGROUND_HOVERED, theme::kHoverColor)},
    {kBackButton, theme::kActiveText.TextSize(15)
                      .TextColor(theme::kMutedColor)
                      .Size(800, 32)
                      .VerticallyCentered()
                      .Set(GUI_PROP_BUTTON_LAYOUT, ButtonLayout::kIconLeft)
                      .Set(GUI_PROP_ICON_SIZE, 24)
                      .Icon(ImageId::kPageBack)},
};

}  // namespace zentor::layouts::advanced_page
