// The dialog that asks which USB drive a screenshot goes to.
#pragma once

#include "data/layouts/theme.h"

namespace zentor::layouts::usb_drive_dialog {

enum : NodeId { kDialog = 1, kDimmer, kBand, kBandEdge, kPanel, kTitle, kSeparator, kDrives, kCancel };

inline constexpr int kPanelWidth = 512;

inline constexpr LayoutGroup kLayout[] = {
    {kDialog, theme::kDialog},
    {kDimmer, theme::kDimmer},
    {kBand, theme::kBand.Height(410)},
    {kBandEdge, theme::BandEdge(229)},
    {kPanel, Box(256, 239, kPanelWidth, 340)},
    {kTitle, theme::kTitle.Size(kPanelWidth, 28).Centered()},
    {kSeparator, theme::kSeparator.Width(kPanelWidth).TextColor(0xFF777777)},
    {kDrives, theme::kListBox.Size(kPanelWidth, 292)},
    {kCancel, theme::kButton.At(638, 594)},
};

}  // namespace zentor::layouts::usb_drive_dialog
