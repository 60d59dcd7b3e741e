// The fan page: the list of fans, the chart of the chosen one, and the slider of its profiles.
#pragma once

#include "data/layouts/theme.h"
#include "gui/containers/page_container.h"
#include "gui/controls/on_off_switch.h"

namespace zentor::layouts::fan_page {

enum : NodeId {
  kRoot = 1,
  kBackdrop,
  kLogo,
  kBand,
  kBandEdge,
  kTitle,
  kHint,
  kGrid,
  kDimmedGrid,

  kFanColumn,
  kOptimizeButton,
  kColumnRule,
  kFanList,
  kFanEntry,

  kTypeBar,
  kTypeSwitch,

  kChartArea,
  kChart,
  kPoint,
  kUnreadableNote,

  kProfileBar,
  kTrack,
  kKnob,
  kStandardButton,
  kSilentButton,
  kTurboButton,
  kFullSpeedButton,
  kManualButton,
  kFanOffToggle,
  kFanOffLabel,

  kButtonBar,
  kUndoButton,
  kApplyButton,
  kExitButton,
};

inline constexpr Argb kTintColor = 0x501FB6C9;  // lets the slider's track show through

// The current one of a group is its selected one.
inline constexpr Style kChoice = theme::kActiveText.TextColor(theme::kMutedColor)
                                     .Set(GUI_PROP_TEXT_COLOR_SELECTED, theme::kAccentColor)
                                     .Set(GUI_PROP_BACKGROUND_FOCUSED, kTintColor)
                                     .Set(GUI_PROP_BACKGROUND_HOVERED, 0x20FFFFFF)
                                     .Set(GUI_PROP_BACKGROUND_HOVERED_FOCUSED, kTintColor);
inline constexpr Style kProfileButton =
    kChoice.TextSize(13).Size(80, 47).Centered().Set(GUI_PROP_TEXT_V_ALIGN, Align::kEnd);
inline constexpr Style kRow = Style().Set(GUI_PROP_NAV_MODE, NavigationMode::kRowPassVertical);

inline constexpr LayoutGroup kLayout[] = {
    {kRoot, theme::kPage},
    {kBackdrop, theme::kBackdrop},
    {kLogo, theme::kLogo},
    {kBand, theme::kBand.Box(0, 94, 1024, 610)},
    {kBandEdge, theme::BandEdge(94)},
    {kTitle, theme::kTitle.Box(130, 104, 761, 26)},
    {kHint, theme::kMutedText.TextSize(13).Box(130, 133, 761, 56)},
    {kGrid, Box(304, 233, 546, 289).Image(ImageId::kFanChartGrid)},
    {kDimmedGrid, Box(304, 233, 546, 289).Image(ImageId::kFanChartGridDimmed)},

    {kFanColumn, Box(133, 239, 128, 332)},
    {kOptimizeButton, theme::kButton.Box(0, 0, 128, 33)},
    {kColumnRule, theme::kSeparator.At(0, 37).Width(128)},
    {kFanList, Box(0, 50, 128, 282).Spacing(2)},
    {kFanEntry, kChoice.Size(128, 29).VerticallyCentered().Set(GUI_PROP_TEXT_X, 12)},

    {kTypeBar, Box(331, 197, 496, 37)},
    {kTypeSwitch, theme::kSwitch.At(303, 8).Set(GUI_PROP_SWITCH_LABELS, SwitchLabels::kPwmDc)},

    {kChartArea, Box(325, 244, 515, 266)},
    {kChart, Box(0, 0, 515, 266).Set(GUI_PROP_CHART_INSET_X, 10).Set(GUI_PROP_CHART_INSET_Y, 10)},
    {kPoint, Style()
                 .Size(21, 21)
                 .Image(ImageId::kCurvePoint)
                 .Set(GUI_PROP_IMAGE_HOVERED, ImageId::kCurvePointHovered)},
    {kUnreadableNote, theme::kMutedText.TextSize(16).Box(325, 244, 515, 266).Centered().VerticallyCentered()},

    {kProfileBar, kRow.Box(335, 548, 560, 56)},
    {kTrack, Box(0, 3, 418, 20).Image(ImageId::kProfileTrack)},
    {kKnob, Box(30, 3, 20, 20).Image(ImageId::kProfileKnob)},
    {kStandardButton, kProfileButton.At(0, 0)},
    {kSilentButton, kProfileButton.At(83, 0)},
    {kTurboButton, kProfileButton.At(168, 0)},
    {kFullSpeedButton, kProfileButton.At(253, 0)},
    {kManualButton, kProfileButton.At(338, 0)},
    {kFanOffToggle, Box(432, 14, 18, 18)
                        .Image(ImageId::kCheckBox)
                        .Set(GUI_PROP_IMAGE_FOCUSED, ImageId::kCheckBoxFocused)
                        .Set(GUI_PROP_IMAGE_HOVERED, ImageId::kCheckBoxTicked)
                        .Set(GUI_PROP_IMAGE_HOVERED_FOCUSED, ImageId::kCheckBoxTickedHovered)},
    {kFanOffLabel, theme::kText.TextSize(13).Box(456, 13, 200, 22).VerticallyCentered()},

    {kButtonBar, kRow.Box(335, 640, 495, 35)},
    {kUndoButton, theme::kButton.At(0, 0)},
    {kApplyButton, theme::kButton.At(145, 0)},
    {kExitButton, theme::kButton.At(365, 0)},
};

}  // namespace zentor::layouts::fan_page
