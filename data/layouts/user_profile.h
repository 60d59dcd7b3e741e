// The user-profile page, around the file browser's part.
#pragma once

#include "data/layouts/file_browser.h"

namespace zentor::layouts::user_profile {

enum : NodeId { kPage = file_browser::kFirstPageNode, kTitle, kIntroduction, kKeys, kExit };

inline constexpr LayoutGroup kLayout[] = {
    {kPage, theme::kPage},
    {kTitle, file_browser::kBarTitleLine},
    {kIntroduction, theme::kText.Box(47, 54, 930, 40).VerticallyCentered()},
    {file_browser::kDriveList, theme::kListBox.Box(40, 232, 238, 330)},
    {file_browser::kFileList, file_browser::kFileListBox.Box(290, 232, 694, 330)},
    {kKeys, theme::kMutedText.At(38, 36).Width(890).AutoHeight()},
    {kExit, theme::kButton.Box(864, 710, 120, 35)},
};

}  // namespace zentor::layouts::user_profile
