// The flash utility's page, around the file browser's part, and the dialog that asks for the update method.
#pragma once

#include "data/layouts/file_browser.h"

namespace zentor::layouts::flash_utility {

enum : NodeId {
  kPage = file_browser::kFirstPageNode,
  kBarTitle,
  kTitle,
  kInternet,
  kStorageIcon,
  kStorageLabel,
  kFileInfo,
  kFileIcon,
  kFileHeading,
  kFileModel,
  kFileVersion,
  kFileDate,
  kKeys,
  kProgressPanel,
  kStatus,
  kProgress,
  kExit,
};

using file_browser::kHeadingLine;
using file_browser::kIcon;
using file_browser::kLine;

inline constexpr LayoutGroup kLayout[] = {
    {kPage, theme::kPage},
    {kBarTitle, file_browser::kBarTitleLine},
    {kTitle, theme::kTitle.TextSize(20).Box(47, 58, 930, 30).VerticallyCentered()},
    {kStorageIcon, kIcon.At(47, 236).Image(ImageId::kBrowserStorage)},
    {kStorageLabel, kLine.At(73, 234).Width(205)},
    {file_browser::kDriveList, theme::kListBox.Box(40, 260, 238, 164)},
    {kInternet, theme::kButton.Box(40, 440, 238, 35)},
    {file_browser::kFileList, file_browser::kFileListBox.Box(290, 232, 694, 235)},
    {kFileInfo, Box(40, 490, 944, 80).Image(ImageId::kBrowserFilePanel)},
    {kFileIcon, kIcon.At(52, 501).Image(ImageId::kBrowserFile)},
    {kFileHeading, kHeadingLine.At(78, 499)},
    {kFileModel, kLine.At(78, 532).Width(310)},
    {kFileVersion, kLine.At(400, 532).Width(300)},
    {kFileDate, kLine.At(790, 532).Width(185)},
    {kKeys, theme::kMutedText.At(38, 42).Width(890).AutoHeight()},
    {kProgressPanel, file_browser::kHelpBox},
    {kStatus, kHeadingLine.At(60, 22).Width(824)},
    {kProgress, Box(60, 55, 824, 20)},
    {kExit, theme::kButton.Box(864, 710, 120, 35)},
};

}  // namespace zentor::layouts::flash_utility

namespace zentor::layouts::update_method {

enum : NodeId {
  kDialog = 1,
  kDimmer,
  kBandEdge,
  kBand,
  kTitle,
  kPrompt,
  kSeparator,
  kStorageIcon,
  kStorage,
  kStorageMark,
  kInternetIcon,
  kInternet,
  kInternetMark,
  kNext,
};

inline constexpr Style kChoice = theme::kButton.Size(220, 44).TextSize(15);
inline constexpr Style kChosenMark = Style().Size(220, 3).Background(theme::kHighlightColor);

inline constexpr LayoutGroup kLayout[] = {
    {kDialog, theme::kDialog},
    {kDimmer, theme::kDimmer},
    {kBandEdge, theme::kBand.At(0, 227).Background(theme::kAccentColor)},
    {kBand, theme::kBand},
    {kTitle, theme::kTitle.Box(256, 248, 512, 28).VerticallyCentered()},
    {kPrompt, theme::kText.Box(256, 280, 512, 24).VerticallyCentered()},
    {kSeparator, theme::kSeparator.At(256, 310).Width(512)},
    {kStorageIcon, Box(348, 350, 64, 64).Image(ImageId::kMethodStorage)},
    {kStorage, kChoice.At(270, 430)},
    {kStorageMark, kChosenMark.At(270, 480)},
    {kInternetIcon, Box(612, 350, 64, 64).Image(ImageId::kMethodInternet)},
    {kInternet, kChoice.At(534, 430)},
    {kInternetMark, kChosenMark.At(534, 480)},
    {kNext, theme::kButton.At(636, 529)},
};

}  // namespace zentor::layouts::update_method
