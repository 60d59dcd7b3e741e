// The internet update's dialog: five panels, of which one at a time lies on the dialogs' band.
#pragma once

#include <array>

#include "data/layouts/dialogs.h"

namespace zentor::layouts::internet_update {

enum : NodeId {
  // What the panels share.
  kTitle = 1000,
  kPrompt,
  kRule,
  kLeftButton,
  kRightButton,

  kDhcpIcon,
  kDhcp,
  kDhcpMark,
  kPppoeIcon,
  kPppoe,
  kPppoeMark,
  kFixedIpIcon,
  kFixedIp,
  kFixedIpMark,

  kAccountLabel,
  kAccount,
  kPasswordLabel,
  kPassword,

  // Once or more on each address's line.
  kAddressLabel,
  kOctet,
  kDot,

  kNoteIcon,
  kFileName,
  kQuestion,
  kPleaseWait,

  kResultText,
};

inline constexpr int kLeft = 256;
inline constexpr int kWidth = 512;

inline constexpr Style kBody = dialogs::kBodyText.TextSize(15);
inline constexpr Style kChoice = theme::kButton.Size(150, 44).TextSize(15);
inline constexpr Style kChosenMark = Style().Size(150, 3).Background(theme::kHighlightColor);
inline constexpr Style kLabel = kBody.Size(190, 30).VerticallyCentered();
inline constexpr Style kLoginBox = theme::kEditBox.Size(300, 30);

// The parts at one octet's place in the grid of addresses.
constexpr std::array<LayoutGroup, 3> AddressCell(int line, int octet) {
  const int x = 516 + 66 * octet;
  const int y = 338 + 44 * line;
  return {{
      {kAddressLabel, kLabel.Width(250).At(kLeft, y)},
      {kDot, kBody.Box(x - 14, y, 14, 30).Centered().VerticallyCentered()},
      {kOctet, theme::kEditBox.Box(x, y, 52, 30).Set(GUI_PROP_AUTO_COMMIT)},
  }};
}

inline constexpr LayoutGroup kLayout[] = {
    {kTitle, theme::kTitle.Box(kLeft, 248, kWidth, 28).VerticallyCentered()},
    {kPrompt, theme::kText.Box(kLeft, 280, kWidth, 24).VerticallyCentered()},
    {kRule, dialogs::kRuleLine.At(kLeft, 310).Width(kWidth)},
    {kLeftButton, theme::kButton.At(496, 529)},
    {kRightButton, theme::kButton.At(636, 529)},

    {kDhcpIcon, Box(303, 350, 64, 64).Image(ImageId::kConnectionDhcp)},
    {kDhcp, kChoice.At(260, 430)},
    {kDhcpMark, kChosenMark.At(260, 480)},
    {kPppoeIcon, Box(480, 350, 64, 64).Image(ImageId::kConnectionPppoe)},
    {kPppoe, kChoice.At(437, 430)},
    {kPppoeMark, kChosenMark.At(437, 480)},
    {kFixedIpIcon, Box(657, 350, 64, 64).Image(ImageId::kConnectionFixed)},
    {kFixedIp, kChoice.At(614, 430)},
    {kFixedIpMark, kChosenMark.At(614, 480)},

    {kAccountLabel, kLabel.At(kLeft, 360)},
    {kAccount, kLoginBox.At(466, 360)},
    {kPasswordLabel, kLabel.At(kLeft, 410)},
    {kPassword, kLoginBox.At(466, 410)},

    {kNoteIcon, Box(660, 345, 104, 104).Image(ImageId::kDownloadNote)},
    {kFileName, theme::kHeading.TextSize(18).Box(kLeft, 335, 395, 52)},
    {kQuestion, kBody.Box(kLeft, 392, 395, 76)},
    {kPleaseWait, kBody.TextColor(0xFFFFF100).Box(kLeft, 476, kWidth, 26)},

    {kResultText, kBody.Box(kLeft, 340, kWidth, 140)},
};

}  // namespace zentor::layouts::internet_update
