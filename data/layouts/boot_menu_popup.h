// The dialog with the devices that can be booted at once.
#pragma once

#include "data/layouts/theme.h"

namespace zentor::layouts::boot_menu_popup {

enum : NodeId { kDialog = 1, kDimmer, kBand, kBandEdge, kTitle, kSeparator, kList, kCancelButton };

inline constexpr LayoutGroup kLayout[] = {
    {kDialog, theme::kDialog},
    {kDimmer, theme::kDimmer},
    {kBand, theme::kBand.Height(410)},
    {kBandEdge, theme::BandEdge(229)},
    {kTitle, theme::kTitle.Box(256, 243, 512, 26)},
    {kSeparator, theme::kSeparator.At(256, 269).Width(512)},
    {kList, theme::kListBox.Box(253, 280, 518, 296)},
    {kCancelButton, theme::kButton.At(638, 594)},
};

}  // namespace zentor::layouts::boot_menu_popup
