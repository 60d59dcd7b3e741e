// The internet update's dialog: five panels, of which one at a time lies on the dialogs' band.
#pragma once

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

  // Each address is a line with the same parts.
  kStationLine,
  kMaskLine,
  kGatewayLine,
  kDnsLine,
  kAddressLabel,
  kFirstOctet,
  kFirstDot = kFirstOctet + 4,

  kNoteIcon = kFirstDot + 3,
  kFileName,
  kQuestion,
  kPleaseWait,

  kResultTitle,
  kResultText,
};

inline constexpr int kLeft = 256;
inline constexpr int kWidth = 512;

inline constexpr Style kBody = dialogs::kBodyText.TextSize(15);
inline constexpr Style kChoice = theme::kButton.Size(150, 44).TextSize(15);
inline constexpr Style kChosenMark = Style().Size(150, 3).Background(theme::kHighlightColor);
inline constexpr Style kLabel = kBody.Size(190, 30).VerticallyCentered();
inline constexpr Style kLoginBox = theme::kEditBox.Size(300, 30);
inline constexpr Style kOctet = theme::kEditBox.Size(52, 30).Set(GUI_PROP_AUTO_COMMIT);
inline constexpr Style kDot = kBody.Size(14, 30).Centered().VerticallyCentered();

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

    {kStationLine, Box(kLeft, 338, kWidth, 32)},
    {kMaskLine, Box(kLeft, 382, kWidth, 32)},
    {kGatewayLine, Box(kLeft, 426, kWidth, 32)},
    {kDnsLine, Box(kLeft, 470, kWidth, 32)},
    {kAddressLabel, kLabel.Width(250)},
    {kFirstOctet, kOctet.At(260, 0)},
    {kFirstDot, kDot.At(312, 0)},
    {kFirstOctet + 1, kOctet.At(326, 0)},
    {kFirstDot + 1, kDot.At(378, 0)},
    {kFirstOctet + 2, kOctet.At(392, 0)},
    {kFirstDot + 2, kDot.At(444, 0)},
    {kFirstOctet + 3, kOctet.At(458, 0)},

    {kNoteIcon, Box(660, 345, 104, 104).Image(ImageId::kDownloadNote)},
    {kFileName, theme::kHeading.TextSize(18).Box(kLeft, 335, 395, 52)},
    {kQuestion, kBody.Box(kLeft, 392, 395, 76)},
    {kPleaseWait, kBody.TextColor(0xFFFFF100).Box(kLeft, 476, kWidth, 26)},

    {kResultTitle, theme::kTitle.TextSize(26).Box(kLeft, 320, kWidth, 44).Centered()},
    {kResultText, kBody.Box(kLeft, 384, kWidth, 100).Centered()},
};

}  // namespace zentor::layouts::internet_update
