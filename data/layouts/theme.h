// The one look of the graphical setup: its colours, and a style for each kind of control.
// Layout tables start from these and add the place; only this file knows the colours of the states.
#pragma once

#include "data/image_ids.h"
#include "data/layouts/style.h"
#include "gui/controls/button_base.h"
#include "gui/design_space.h"

namespace zentor::theme {

inline constexpr Argb kBackdropColor = 0xFF0A1017;
inline constexpr Argb kFieldColor = 0xFF0E1823;
inline constexpr Argb kPanelColor = 0xFF162231;
inline constexpr Argb kRaisedColor = 0xFF1E2E41;
inline constexpr Argb kLineColor = 0xFF2C4057;
inline constexpr Argb kBrightLineColor = 0xFF4A6482;
inline constexpr Argb kTextColor = 0xFFE8EEF5;
inline constexpr Argb kMutedColor = 0xFF8FA3B8;
inline constexpr Argb kDisabledColor = 0xFF566678;
inline constexpr Argb kAccentColor = 0xFF1FB6C9;
inline constexpr Argb kBrightAccentColor = 0xFF5CE8FA;
inline constexpr Argb kFocusColor = 0xFF14566A;
inline constexpr Argb kHoverColor = 0xFF1E3347;
inline constexpr Argb kHighlightColor = 0xFFF2B700;
inline constexpr Argb kDangerColor = 0xFFE5534B;
inline constexpr Argb kDialogBandColor = 0xFF2B2C2D;
inline constexpr Argb kWhite = 0xFFFFFFFF;
inline constexpr Argb kBlack = 0xFF000000;
inline constexpr Argb kClear = 1;  // 0 would keep the colour in use

// ---- Pages and dialogs

inline constexpr Style kFullScreen = Box(0, 0, kDesignWidth, kDesignHeight);
inline constexpr Style kPage = kFullScreen.Background(kBackdropColor);
inline constexpr Style kBackdrop = kFullScreen.Image(ImageId::kBackdrop);
inline constexpr Style kLogo = Box(19, 15, 67, 14).Image(ImageId::kBrandLogo);
inline constexpr Style kBarDivider = Style().Size(3, 24).Image(ImageId::kBarDivider);

inline constexpr Style kDialog = kFullScreen;
inline constexpr Style kDimmer = kFullScreen.Background(kBlack).Set(GUI_PROP_ALPHA, 70);
inline constexpr Style kBand = Box(0, 229, kDesignWidth, 350).Background(kDialogBandColor);
constexpr Style BandEdge(int bandTop) {
  return Box(0, bandTop - 2, kDesignWidth, 2).Background(kAccentColor);
}
inline constexpr Style kSeparator = Style().Height(10).TextColor(kLineColor);

// ---- Labels. Give them a height, or AutoHeight() to let them wrap.

inline constexpr Style kText =
    Style().TextSize(14).TextColor(kTextColor).Set(GUI_PROP_TEXT_COLOR_DISABLED, kDisabledColor);
inline constexpr Style kMutedText = kText.TextColor(kMutedColor);
inline constexpr Style kHeading = kText.TextSize(16).TextColor(kAccentColor);
inline constexpr Style kTitle = kText.TextSize(18).TextColor(kWhite);
inline constexpr Style kPageTitle = kText.TextSize(15).Box(105, 12, 460, 20).VerticallyCentered();
inline constexpr Style kVersionLine =
    kMutedText.TextSize(12).Box(0, 738, kDesignWidth, 30).Centered().VerticallyCentered();

// ---- Buttons

// The text colours of anything that takes the focus.
inline constexpr Style kActiveText = kText.Set(GUI_PROP_TEXT_COLOR_FOCUSED, kWhite)
                                         .Set(GUI_PROP_TEXT_COLOR_HOVERED, kWhite)
                                         .Set(GUI_PROP_TEXT_COLOR_HOVERED_FOCUSED, kWhite);

inline constexpr Style kButton = kActiveText.Size(130, 35)
                                     .Centered()
                                     .VerticallyCentered()
                                     .Image(ImageId::kButton)
                                     .Set(GUI_PROP_IMAGE_FOCUSED, ImageId::kButtonFocused)
                                     .Set(GUI_PROP_IMAGE_HOVERED, ImageId::kButtonHovered)
                                     .Set(GUI_PROP_IMAGE_HOVERED_FOCUSED, ImageId::kButtonHoveredFocused);

// Without a face until the pointer or the focus is on it: entries of menus and bars.
inline constexpr Style kFlatButton = kActiveText.VerticallyCentered()
                                         .Set(GUI_PROP_BACKGROUND_FOCUSED, kFocusColor)
                                         .Set(GUI_PROP_BACKGROUND_HOVERED, kHoverColor)
                                         .Set(GUI_PROP_BACKGROUND_HOVERED_FOCUSED, kFocusColor);

// An icon and a text, as wide as they need: add Icon().
inline constexpr Style kToolButton = kFlatButton.Height(26)
                                         .Set(GUI_PROP_BUTTON_LAYOUT, ButtonLayout::kIconLeft)
                                         .Set(GUI_PROP_ICON_SIZE, 18)
                                         .Set(GUI_PROP_LABEL_WIDTH, 240)
                                         .Set(GUI_PROP_FACE_AUTO_SIZE)
                                         .Set(GUI_PROP_HOVER_EVENTS);

inline constexpr Style kClock = Style()
                                    .TextColor(kTextColor)
                                    .Set(GUI_PROP_TEXT_COLOR_FOCUSED, kAccentColor)
                                    .Set(GUI_PROP_TEXT_COLOR_HOVERED, kAccentColor)
                                    .Set(GUI_PROP_ICON_FOCUSED, ImageId::kClockEditFocused)
                                    .Set(GUI_PROP_ICON, ImageId::kClockEdit);

// ---- Controls that hold a value

// The fill covers half of the border, hence its bright colours.
inline constexpr Style kField = kActiveText.Set(GUI_PROP_BORDER, kBrightLineColor)
                                    .Set(GUI_PROP_BORDER_FOCUSED, kBrightAccentColor)
                                    .Set(GUI_PROP_BORDER_DISABLED, kLineColor)
                                    .Set(GUI_PROP_BORDER_HOVERED, kMutedColor)
                                    .Set(GUI_PROP_BORDER_HOVERED_FOCUSED, kBrightAccentColor)
                                    .Set(GUI_PROP_FILL, kFieldColor)
                                    .Set(GUI_PROP_FILL_FOCUSED, kFieldColor)
                                    .Set(GUI_PROP_FILL_DISABLED, kClear)
                                    .Set(GUI_PROP_FILL_HOVERED, kFieldColor)
                                    .Set(GUI_PROP_FILL_HOVERED_FOCUSED, kFieldColor)
                                    .Set(GUI_PROP_DRAW_SHADOW, false);

// In a field the text alignment is the vertical one.
inline constexpr Style kEditBox = kField.Height(30).Centered().Set(GUI_PROP_TEXT_X, 12);

constexpr Style WithListRows(const Style& style) {
  return style.Set(GUI_PROP_LIST_BACKGROUND, kFieldColor)
      .Set(GUI_PROP_ROW_TEXT_COLOR, kTextColor)
      .Set(GUI_PROP_ROW_TEXT_COLOR_FOCUSED, kWhite)
      .Set(GUI_PROP_ROW_TEXT_COLOR_HOVERED, kWhite)
      .Set(GUI_PROP_ROW_TEXT_COLOR_HOVERED_FOCUSED, kWhite)
      .Set(GUI_PROP_ROW_BACKGROUND_FOCUSED, kFocusColor)
      .Set(GUI_PROP_ROW_BACKGROUND_HOVERED, kHoverColor)
      .Set(GUI_PROP_ROW_BACKGROUND_HOVERED_FOCUSED, kFocusColor);
}

inline constexpr Style kListBox = WithListRows(kField).Set(GUI_PROP_LIST_AUTO_HEIGHT, false);

inline constexpr Style kComboBox = WithListRows(kEditBox)
                                       .Set(GUI_PROP_LIST_TEXT_COLOR_FOCUSED, kWhite)
                                       .Set(GUI_PROP_INNER_X, 4)
                                       .Set(GUI_PROP_TEXT_X, 8)
                                       .Set(GUI_PROP_DROP_BUTTON_WIDTH, 20)
                                       .Set(GUI_PROP_DROP_BUTTON_HEIGHT, 20)
                                       .Image(ImageId::kComboArrow)
                                       .Set(GUI_PROP_IMAGE_FOCUSED, ImageId::kComboArrowFocused)
                                       .Set(GUI_PROP_IMAGE_HOVERED, ImageId::kComboArrowHovered);

inline constexpr Style kSwitch =
    kActiveText.Size(188, 25)
        .Set(GUI_PROP_ON_IMAGE, ImageId::kSwitchOn)
        .Set(GUI_PROP_ON_IMAGE_FOCUSED, ImageId::kSwitchOnFocused)
        .Set(GUI_PROP_ON_IMAGE_DISABLED, ImageId::kSwitchOnDisabled)
        .Set(GUI_PROP_ON_IMAGE_HOVERED, ImageId::kSwitchOnHovered)
        .Set(GUI_PROP_ON_IMAGE_HOVERED_FOCUSED, ImageId::kSwitchOnHoveredFocused)
        .Set(GUI_PROP_OFF_IMAGE, ImageId::kSwitchOff)
        .Set(GUI_PROP_OFF_IMAGE_FOCUSED, ImageId::kSwitchOffFocused)
        .Set(GUI_PROP_OFF_IMAGE_DISABLED, ImageId::kSwitchOffDisabled)
        .Set(GUI_PROP_OFF_IMAGE_HOVERED, ImageId::kSwitchOffHovered)
        .Set(GUI_PROP_OFF_IMAGE_HOVERED_FOCUSED, ImageId::kSwitchOffHoveredFocused);

}  // namespace zentor::theme
