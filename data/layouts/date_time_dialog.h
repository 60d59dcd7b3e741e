// The dialog that sets the clock: a row of date fields over a row of time fields.
#pragma once

#include "data/layouts/theme.h"
#include "gui/containers/page_container.h"

namespace zentor::layouts::date_time_dialog {

enum : NodeId {
  kDialog = 1,
  kDimmer,
  kBand,
  kBandEdge,
  kTitle,
  kHelp,
  kDateRow,
  kMonthLabel,
  kDayLabel,
  kYearLabel,
  kMonth,
  kFirstSlash,
  kDay,
  kSecondSlash,
  kYear,
  kTimeRow,
  kHourLabel,
  kMinuteLabel,
  kSecondLabel,
  kHour,
  kFirstColon,
  kMinute,
  kSecondColon,
  kSecond,
  kButtons,
  kSave,
  kCancel,
};

inline constexpr int kFieldWidth = 70;
inline constexpr int kColumnPitch = 92;
constexpr int ColumnX(int column) { return 370 + column * kColumnPitch; }

// Left and Right stay within a row; Up and Down go to the next one.
constexpr Style Row(int y, int height) {
  return Box(0, y, kDesignWidth, height).Set(GUI_PROP_NAV_MODE, NavigationMode::kRowPassVertical);
}

constexpr Style Caption(int column) {
  return theme::kMutedText.TextSize(10).Box(ColumnX(column) + 3, 17, kFieldWidth, 16);
}

constexpr Style Field(int column, int digits) {
  constexpr int kDigitWidth = 10;
  return theme::kEditBox.TextSize(18)
      .Box(ColumnX(column), 34, kFieldWidth, 46)
      .Set(GUI_PROP_TEXT_X, (kFieldWidth - digits * kDigitWidth) / 2)
      .Set(GUI_PROP_AUTO_COMMIT);
}

constexpr Style SeparatorAfter(int column) {
  return theme::kMutedText.TextSize(24)
      .Box(ColumnX(column) + kFieldWidth, 34, kColumnPitch - kFieldWidth, 46)
      .Centered()
      .VerticallyCentered();
}

inline constexpr LayoutGroup kLayout[] = {
    {kDialog, theme::kDialog},
    {kDimmer, theme::kDimmer},
    {kBand, theme::kBand.At(0, 216).Height(351)},
    {kBandEdge, theme::BandEdge(216)},
    {kTitle, theme::kTitle.Box(254, 224, 740, 26)},
    {kHelp, theme::kText.Box(254, 251, 740, 54)},
    {kDateRow, Row(306, 80)},
    {kMonthLabel, Caption(0)},
    {kDayLabel, Caption(1)},
    {kYearLabel, Caption(2)},
    {kMonth, Field(0, 2)},
    {kFirstSlash, SeparatorAfter(0)},
    {kDay, Field(1, 2)},
    {kSecondSlash, SeparatorAfter(1)},
    {kYear, Field(2, 4)},
    {kTimeRow, Row(386, 80)},
    {kHourLabel, Caption(0)},
    {kMinuteLabel, Caption(1)},
    {kSecondLabel, Caption(2)},
    {kHour, Field(0, 2)},
    {kFirstColon, SeparatorAfter(0)},
    {kMinute, Field(1, 2)},
    {kSecondColon, SeparatorAfter(1)},
    {kSecond, Field(2, 2)},
    {kButtons, Row(512, 80)},
    {kSave, theme::kButton.At(493, 10)},
    {kCancel, theme::kButton.At(633, 10)},
};

}  // namespace zentor::layouts::date_time_dialog
