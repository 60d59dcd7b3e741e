// What the flash utility and the user-profile page have in common: the running BIOS, the path line, the
// headings of the two lists and the help panel.
#pragma once

#include "data/layouts/theme.h"
#include "gui/font_table.h"

namespace zentor::layouts::file_browser {

// A page's own ids start at kFirstPageNode. The page places the two lists and the help's text itself.
enum : NodeId {
  kBackdrop = 1,
  kFrame,
  kLogo,
  kFlashIcon,
  kFlashHeading,
  kRunningModel,
  kRunningVersion,
  kRunningDate,
  kPath,
  kDriveIcon,
  kDriveHeading,
  kFolderIcon,
  kFolderHeading,
  kHelpFace,
  kHelp,
  kHelpIcon,
  kHelpHeading,
  kDriveList,
  kFileList,
  kFirstPageNode,
};

inline constexpr Style kLine = theme::kText.Height(22).VerticallyCentered();
inline constexpr Style kHeadingLine = theme::kHeading.TextSize(15).Size(200, 22).VerticallyCentered();
inline constexpr Style kIcon = Style().Size(18, 18);
inline constexpr Style kBarTitleLine = theme::kPageTitle.At(108, 12);
inline constexpr Style kHelpBox = Box(40, 585, 944, 105);

// A row's date, size and name are lined up with blanks.
inline constexpr Style kFileListBox = theme::kListBox.Font(kMonospaceFontGuid).TextSize(13);

inline constexpr LayoutGroup kLayout[] = {
    {kBackdrop, theme::kBackdrop},
    {kFrame, Box(0, 0, kDesignWidth, 168).Image(ImageId::kBrowserFrame)},
    {kLogo, theme::kLogo},
    {kFlashIcon, kIcon.At(52, 109).Image(ImageId::kFlashChip)},
    {kFlashHeading, kHeadingLine.At(78, 107)},
    {kRunningModel, kLine.At(78, 135).Width(310)},
    {kRunningVersion, kLine.At(400, 135).Width(300)},
    {kRunningDate, kLine.At(790, 135).Width(185)},
    {kPath, kLine.At(47, 174).Width(930).TextColor(theme::kMutedColor)},
    {kDriveIcon, kIcon.At(47, 206).Image(ImageId::kBrowserDrive)},
    {kDriveHeading, kHeadingLine.At(73, 204)},
    {kFolderIcon, kIcon.At(297, 206).Image(ImageId::kBrowserFolder)},
    {kFolderHeading, kHeadingLine.At(323, 204)},
    {kHelpFace, kHelpBox.Image(ImageId::kBrowserHelpPanel)},
    {kHelp, kHelpBox},
    {kHelpIcon, kIcon.At(12, 11).Image(ImageId::kHelpInfo)},
    {kHelpHeading, kHeadingLine.At(38, 9)},
};

}  // namespace zentor::layouts::file_browser
