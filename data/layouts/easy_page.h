// The easy-mode page. The cards behind its blocks and the icons of their headings are one picture.
#pragma once

#include "data/layouts/theme.h"
#include "gui/containers/panel_container.h"
#include "gui/controls/button_base.h"

namespace zentor::layouts::easy_page {

enum : NodeId {
  kRoot = 1,
  kBackdrop,
  kCards,
  kLogo,
  kTitle,
  kVersionLine,

  kTopBar,
  kClock,
  kToolBand,
  kToolRow,
  kLanguageButton,
  kSearchButton,

  kInformation,
  kInformationTitle,
  kModel,
  kCpuName,
  kCpuSpeed,
  kMemorySummary,
  kCpuTemperatureTitle,
  kTemperatureChart,
  kCpuTemperature,
  kCpuVoltageTitle,
  kCpuVoltage,
  kBoardTemperatureTitle,
  kBoardTemperature,

  kMemoryAndStorage,
  kDramTitle,
  kDimmList,
  kDimmLine,
  kDramProfileCard,
  kDramProfileTitle,
  kDramProfileChoice,
  kDramProfileDescription,
  kSataTitle,
  kSataList,
  kSataRow,
  kSataIcon,
  kSataLine,
  kRaidToolSwitch,

  kFans,
  kFanListTitle,
  kFanList,
  kFanRow,
  kFanSpinner,
  kFanName,
  kFanSpeed,
  kFanPreviewTitle,
  kFanPreviewGrid,
  kFanPreview,
  kFanPreviewNote,
  kFanControlButton,

  kRightColumn,
  kTuningPanel,
  kTuningIcon,
  kTuningTitle,
  kTuningHint,
  kPerformanceCorner,
  kQuietCorner,
  kEnergyCorner,
  kTuningGrid,
  kTuningShape,
  kTuningBadge,
  kTuningName,
  kTuningPrevious,
  kTuningNext,
  kTuningRule,
  kBootPanel,
  kBootIcon,
  kBootTitle,
  kBootHint,
  kSwitchAllButton,
  kBootList,
  kFloppyRow,
  kDiskRow,
  kOpticalRow,
  kUsbRow,
  kBootListNote,
  kBootMenuBlock,
  kBootMenuRule,
  kBootMenuButton,

  kBottomBar,
  kDefaultButton,
  kFirstDivider,
  kSaveButton,
  kSecondDivider,
  kAdvancedModeButton,
  kThirdDivider,
  kFaqButton,
  kDivider,
};

inline constexpr int kFanPreviewPlotWidth = 236;
inline constexpr int kFanPreviewPlotHeight = 143;

inline constexpr Style kCardTitle = theme::kText.TextSize(15).TextColor(theme::kWhite).VerticallyCentered();
inline constexpr Style kFact = theme::kText.TextSize(13).Height(19);
inline constexpr Style kCaption = theme::kMutedText.TextSize(12).Height(18);
inline constexpr Style kReading = theme::kText.TextSize(20).TextColor(theme::kAccentColor).Height(28);
inline constexpr Style kCorner = kCaption.TextSize(11);
inline constexpr Style kRule = theme::kSeparator.Size(266, 4);
inline constexpr Style kBarButton = theme::kToolButton.Set(GUI_PROP_HOVER_EVENTS, false);

constexpr Style Arrow(ImageId normal, ImageId hovered) {
  return Style()
      .Size(28, 28)
      .Image(normal)
      .Set(GUI_PROP_IMAGE_HOVERED, hovered)
      .Set(GUI_PROP_FIRE_WHEN_NOT_FOCUSABLE);
}

constexpr Style BootRow(ImageId icon) {
  return theme::kActiveText.TextSize(12)
      .Size(267, 44)
      .Set(GUI_PROP_BUTTON_LAYOUT, ButtonLayout::kIconLeft)
      .Set(GUI_PROP_LABEL_AUTO_HEIGHT)
      .Set(GUI_PROP_TEXT_X, 22)
      .Set(GUI_PROP_ICON_SIZE, 32)
      .Icon(icon)
      .Image(ImageId::kBootRow)
      .Set(GUI_PROP_IMAGE_HOVERED, ImageId::kBootRowHovered)
      .Set(GUI_PROP_IMAGE_FOCUSED, ImageId::kBootRowFocused)
      .Set(GUI_PROP_IMAGE_HOVERED_FOCUSED, ImageId::kBootRowFocused);
}

inline constexpr LayoutGroup kLayout[] = {
    {kRoot, theme::kPage},
    {kBackdrop, theme::kBackdrop},
    {kCards, theme::kFullScreen.Image(ImageId::kEasyCards)},
    {kLogo, theme::kLogo},
    {kTitle, theme::kPageTitle},
    {kVersionLine, theme::kVersionLine},

    {kTopBar, Box(0, 0, 1024, 78)},
    {kClock, theme::kClock.Box(18, 39, 178, 36)},
    {kToolBand, Box(202, 43, 828, 30).Image(ImageId::kToolBarBand)},
    {kToolRow, Box(208, 45, 816, 26).Spacing(12).Set(GUI_PROP_NO_WRAP)},
    {kLanguageButton, theme::kToolButton.Icon(ImageId::kToolLanguage)},
    {kSearchButton, theme::kToolButton.Icon(ImageId::kToolSearch)},

    {kInformation, Box(0, 78, 726, 128)},
    {kInformationTitle, kCardTitle.Box(42, 12, 290, 22)},
    {kModel, kFact.At(18, 42).Width(316)},
    {kCpuName, kFact.At(18, 61).Width(316)},
    {kCpuSpeed, kFact.At(18, 80).Width(316)},
    {kMemorySummary, kFact.At(18, 99).Width(316)},
    {kCpuTemperatureTitle, kCardTitle.Box(377, 12, 152, 22)},
    {kTemperatureChart, Box(357, 42, 164, 73).Background(theme::kFieldColor)},
    {kCpuTemperature, kReading.TextColor(theme::kWhite).At(0, 3).Width(158).TextAlign(Align::kEnd)},
    {kCpuVoltageTitle, kCaption.At(550, 14).Width(168)},
    {kCpuVoltage, kReading.At(550, 32).Width(168)},
    {kBoardTemperatureTitle, kCaption.At(550, 74).Width(168)},
    {kBoardTemperature, kReading.At(550, 92).Width(168)},

    {kMemoryAndStorage, Box(0, 207, 726, 229)},
    {kDramTitle, kCardTitle.Box(42, 11, 290, 22)},
    {kDimmList, Box(18, 42, 320, 84).Spacing(2)},
    {kDimmLine, kFact.Width(306)},
    {kDramProfileCard, Box(6, 137, 334, 90)},
    {kDramProfileTitle, kCardTitle.Box(36, 8, 290, 22)},
    {kDramProfileChoice, theme::kComboBox.TextSize(13).Box(9, 42, 126, 32)},
    {kDramProfileDescription, kCaption.Box(144, 38, 184, 42).VerticallyCentered()},
    {kSataTitle, kCardTitle.Box(382, 11, 220, 22)},
    {kSataList, Box(358, 44, 360, 176).Spacing(5)},
    {kSataRow, Style().Size(352, 30).Background(theme::kFieldColor)},
    {kSataIcon, Box(8, 8, 20, 14).Image(ImageId::kSataPort)},
    {kSataLine, kFact.Box(38, 6, 310, 18)},
    {kRaidToolSwitch, theme::kSwitch.Box(610, 11, 100, 25)},

    {kFans, Box(0, 437, 726, 261)},
    {kFanListTitle, kCardTitle.Box(42, 11, 290, 22)},
    {kFanList, Box(18, 44, 320, 208).Spacing(8)},
    {kFanRow, Style().Size(310, 96).Background(theme::kFieldColor)},
    {kFanSpinner, Box(18, 18, 60, 60)},
    {kFanName, kCaption.TextSize(13).At(98, 24).Width(200)},
    {kFanSpeed, kReading.At(98, 44).Width(200)},
    {kFanPreviewTitle, kCardTitle.Box(382, 11, 330, 22)},
    {kFanPreviewGrid, Box(385, 34, 296, 178).Image(ImageId::kFanPreviewGrid)},
    {kFanPreview, Box(399, 34, 270, 169).Set(GUI_PROP_CHART_INSET_X, 17).Set(GUI_PROP_CHART_INSET_Y, 13)},
    {kFanPreviewNote, theme::kMutedText.TextSize(15).Box(416, 47, 236, 143).Centered().VerticallyCentered()},
    {kFanControlButton, theme::kButton.Box(449, 217, 170, 33).Set(GUI_PROP_HOVER_EVENTS)},

    {kRightColumn, Box(727, 78, 297, 620)},
    {kTuningPanel, Box(0, 0, 297, 228)},
    {kTuningIcon, Box(13, 15, 16, 16).Image(ImageId::kTuningHeading)},
    {kTuningTitle, kCardTitle.Box(37, 12, 248, 22)},
    {kTuningHint, kCaption.TextSize(11).Box(13, 37, 268, 32)},
    {kPerformanceCorner, kCorner.At(76, 66).Width(140).Centered()},
    {kQuietCorner, kCorner.At(5, 168).Width(80).TextAlign(Align::kEnd)},
    {kEnergyCorner, kCorner.At(207, 168).Width(82)},
    {kTuningGrid, Box(81, 80, 130, 104).Image(ImageId::kTuningGrid)},
    {kTuningShape, Box(81, 80, 130, 104)},
    {kTuningBadge, Box(52, 194, 24, 24)},
    {kTuningName, theme::kFlatButton.TextSize(16).Box(80, 192, 162, 28).Centered()},
    {kTuningPrevious, Arrow(ImageId::kArrowLeft, ImageId::kArrowLeftHovered).At(13, 192)},
    {kTuningNext, Arrow(ImageId::kArrowRight, ImageId::kArrowRightHovered).At(251, 192)},
    {kTuningRule, kRule.At(13, 224)},
    {kBootPanel, Box(0, 230, 297, 311)},
    {kBootIcon, Box(13, 15, 16, 16).Image(ImageId::kBootHeading)},
    {kBootTitle, kCardTitle.Box(37, 12, 150, 22)},
    {kBootHint, kCaption.TextSize(11).Box(13, 42, 268, 18)},
    {kSwitchAllButton, theme::kButton.TextSize(12).Box(189, 11, 90, 26)},
    {kBootList, Box(13, 66, 271, 245).Spacing(5)},
    {kFloppyRow, BootRow(ImageId::kMenuDeviceFloppy)},
    {kDiskRow, BootRow(ImageId::kMenuDeviceDisk)},
    {kOpticalRow, BootRow(ImageId::kMenuDeviceOptical)},
    {kUsbRow, BootRow(ImageId::kMenuDeviceUsb)},
    {kBootListNote, theme::kMutedText.TextSize(15).Box(13, 66, 271, 200).Centered().VerticallyCentered()},
    {kBootMenuBlock, Box(0, 549, 297, 66)},
    {kBootMenuRule, kRule.At(13, 12)},
    {kBootMenuButton, theme::kButton.Box(61, 27, 170, 33)},

    {kBottomBar, Box(0, 706, 1024, 29).Set(GUI_PROP_CORNER_MODE, PanelMode::kBottomRight)},
    {kDefaultButton, kBarButton.Icon(ImageId::kToolDefaults)},
    {kSaveButton, kBarButton.Icon(ImageId::kToolSave)},
    {kAdvancedModeButton, kBarButton.Icon(ImageId::kToolModeSwitch)},
    {kFaqButton, theme::kToolButton.Icon(ImageId::kToolFaq)},
    {kDivider, theme::kBarDivider},
};

}  // namespace zentor::layouts::easy_page
