// The hardware-monitor panel at the right of the advanced page. Its list places the cells two to a line.
#pragma once

#include "data/layouts/theme.h"

namespace zentor::layouts::hardware_monitor {

enum : NodeId {
  kPanel = 0x100,
  kIcon,
  kTitle,
  kList,
  kDivider,
  kGroupTitle,
  kCell,
  kName,
  kReading,
  kWideCell,
  kWideName,
  kWideReading,
};

inline constexpr int kCellWidth = 80;
inline constexpr int kLineWidth = 2 * kCellWidth;
inline constexpr Style kNameText = theme::kMutedText.TextSize(12);
inline constexpr Style kReadingText = theme::kText.TextSize(14);

inline constexpr LayoutGroup kLayout[] = {
    {kPanel, Box(844, 81, 180, 618).Set(GUI_PROP_TIMER_PERIOD, 2)},
    {kIcon, Box(12, 7, 18, 18).Image(ImageId::kMonitorPulse)},
    {kTitle, theme::kText.Box(36, 2, 142, 28).VerticallyCentered()},
    {kList, Box(0, 26, 180, 590).Margins(13, 0)},
    {kDivider, theme::kSeparator.Size(kLineWidth - 6, 14)},
    {kGroupTitle, theme::kHeading.Size(kLineWidth, 34).VerticallyCentered()},
    {kCell, Style().Size(kCellWidth, 50)},
    {kName, kNameText.Box(0, 2, kCellWidth, 16)},
    {kReading, kReadingText.Box(0, 19, kCellWidth, 20)},
    {kWideCell, Style().Size(kLineWidth, 50)},
    {kWideName, kNameText.Box(0, 2, kLineWidth, 16)},
    {kWideReading, kReadingText.Box(0, 19, kLineWidth, 20)},
};

}  // namespace zentor::layouts::hardware_monitor
