// The rows that show the engine's controls. A row is a panel, which places its parts from left to right;
// the widths make every value start in the same column.
#pragma once

#include "data/layouts/theme.h"
#include "gui/controls/edit_box.h"

namespace zentor::layouts::control_rows {

enum : NodeId {
  kRow = 0x10000,
  kTextRow,
  kGotoArrow,
  kSeparator,
  kPrompt,
  kPromptBesideChannels,
  kPromptBesideVoltage,
  kButtonPrompt,
  kGotoPrompt,
  kSubtitle,
  kTextPrompt,
  kWideText,
  kCompactSubtitle,
  kCompactTextPrompt,
  kCompactWideText,
  kReadout,
  kVoltageReadout,
  kTextValue,
  kCompactTextValue,
  kOrderValue,
  kComboBox,
  kSwitch,
  kEditBox,
  kTextBox,
  kClockValue,
};

inline constexpr int kRowWidth = 816;
inline constexpr int kMargin = 12;
inline constexpr int kContentWidth = kRowWidth - 2 * kMargin;
inline constexpr int kPromptWidth = 500;
inline constexpr int kValueWidth = kContentWidth - kPromptWidth;
inline constexpr int kLineHeight = 32;
inline constexpr int kReadoutWidth = 50;
inline constexpr int kVoltageReadoutWidth = 70;
inline constexpr int kArrowWidth = 20;

inline constexpr Style kPanel = Style().Set(GUI_PROP_X, 6).Width(kRowWidth).AutoHeight().Margins(kMargin, 2);

// One line high, or as many as the text needs.
constexpr Style Line(int width, int height = kLineHeight, int textSize = 15) {
  return theme::kText.TextSize(textSize)
      .Size(width, height)
      .Set(GUI_PROP_FIXED_HEIGHT, height)
      .AutoHeight()
      .VerticallyCentered();
}
constexpr Style TextLine(int width) { return Line(width, 24); }
constexpr Style CompactLine(int width) { return Line(width, 18, 13); }

inline constexpr Style kButtonLine = theme::kActiveText.TextSize(15).Height(kLineHeight).VerticallyCentered();
inline constexpr Style kReadoutBox =
    Style().Image(ImageId::kTimingReadout).TextSize(12).TextColor(theme::kMutedColor);

inline constexpr LayoutGroup kLayout[] = {
    {kRow, kPanel.Set(GUI_PROP_BACKGROUND_FOCUSED, theme::kFocusColor)
               .Set(GUI_PROP_BACKGROUND_HOVERED, theme::kHoverColor)},
    {kTextRow, kPanel},
    {kGotoArrow, Style().Size(kArrowWidth, kLineHeight).Image(ImageId::kGotoArrow)},
    {kSeparator, theme::kSeparator.Width(kContentWidth)},

    {kPrompt, Line(kPromptWidth)},
    {kPromptBesideChannels, Line(kPromptWidth - 2 * kReadoutWidth)},
    {kPromptBesideVoltage, Line(kPromptWidth - kVoltageReadoutWidth)},
    {kButtonPrompt, kButtonLine.Width(kContentWidth)},
    {kGotoPrompt, kButtonLine.Width(kContentWidth - kArrowWidth)},
    {kSubtitle, TextLine(kContentWidth).TextColor(theme::kAccentColor)},
    {kTextPrompt, TextLine(kPromptWidth).TextColor(theme::kMutedColor)},
    {kWideText, TextLine(kContentWidth).TextColor(theme::kMutedColor)},
    {kCompactSubtitle, CompactLine(kContentWidth).TextColor(theme::kAccentColor)},
    {kCompactTextPrompt, CompactLine(kPromptWidth).TextColor(theme::kMutedColor)},
    {kCompactWideText, CompactLine(kContentWidth).TextColor(theme::kMutedColor)},

    {kReadout, kReadoutBox.Size(kReadoutWidth, kLineHeight)},
    {kVoltageReadout, kReadoutBox.Size(kVoltageReadoutWidth, kLineHeight)},

    {kTextValue, TextLine(kValueWidth)},
    {kCompactTextValue, CompactLine(kValueWidth)},
    {kOrderValue, Line(kValueWidth)},
    {kComboBox, theme::kComboBox.Size(kValueWidth, kLineHeight)},
    {kSwitch, theme::kSwitch.Height(26).Set(GUI_PROP_INNER_X, 3).Set(GUI_PROP_INNER_Y, 3)},
    {kEditBox, theme::kEditBox.Size(kValueWidth, kLineHeight).Set(GUI_PROP_AUTO_COMMIT)},
    {kTextBox,
     theme::kEditBox.Size(kValueWidth, kLineHeight).Set(GUI_PROP_AUTO_COMMIT, AutoCommitMode::kOnLeaving)},
    {kClockValue,
     theme::kText.TextSize(15).Size(kValueWidth, kLineHeight).Centered().Set(GUI_PROP_INNER_Y, 4)},
};

}  // namespace zentor::layouts::control_rows
