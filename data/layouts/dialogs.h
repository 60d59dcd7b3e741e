// The dialogs that lie across the page as a band: confirmation, list, progress, text entry, password and
// the lists of changes. They share their frame, and so one table.
#pragma once

#include "data/layouts/theme.h"
#include "gui/containers/page_container.h"

namespace zentor::layouts::dialogs {

enum : NodeId {
  // The frame.
  kRoot = 1,
  kDimmer,
  kBand,
  kBandEdge,

  // The parts that several dialogs have. Their places are the confirmation's.
  kTitle,
  kRule,
  kMessage,
  kAccept,
  kDecline,
  kOnlyButton,

  kListPanel,
  kListTitle,
  kListHelp,
  kListRule,
  kListArea,
  kList,
  kListOk,
  kListCancel,

  kProgressTitle,
  kProgressMessage,
  kProgressPercent,
  kProgressBar,

  kEntryBand,
  kEntryTitle,
  kEntryPrompt,
  kEntry,
  kEntryOk,
  kEntryCancel,

  kPasswordTitle,
  kPasswordRule,
  kCurrentLabel,
  kCurrentPassword,
  kNewLabel,
  kNewPassword,
  kConfirmLabel,
  kConfirmPassword,
  kPasswordOk,
  kPasswordCancel,

  kChangesBand,
  kChangesPanel,
  kChangesList,
  kChangesOk,
  kChangesCancel,
};

inline constexpr int kBandTop = 229;
inline constexpr Style kBodyText = theme::kText.TextColor(theme::kWhite);
inline constexpr Style kRuleLine = theme::kSeparator.TextColor(0xFF777777);
inline constexpr Style kFieldLabel = kBodyText.TextSize(15).Size(250, 30).VerticallyCentered();
inline constexpr Style kPasswordField = theme::kEditBox.Size(280, 30);

inline constexpr LayoutGroup kLayout[] = {
    {kRoot, theme::kDialog},
    {kDimmer, theme::kDimmer},
    {kBand, theme::kBand},
    {kBandEdge, theme::BandEdge(kBandTop)},

    {kTitle, theme::kTitle.Box(225, 239, 600, 26)},
    {kRule, kRuleLine.At(225, 266).Width(565)},
    {kMessage, kBodyText.Box(225, 279, 600, 250)},
    {kAccept, theme::kButton.At(520, 534)},
    {kDecline, theme::kButton.At(660, 534)},
    {kOnlyButton, theme::kButton.At(480, 534)},

    {kListPanel, theme::kBand.AutoHeight().Margins(256, 10).Gaps(4, 2)},
    {kListTitle, theme::kTitle.Width(512).AutoHeight()},
    {kListHelp, kBodyText.Width(512).AutoHeight()},
    {kListRule, kRuleLine.Width(512)},
    {kListArea, Style().Size(512, 360).Set(GUI_PROP_NAV_MODE, NavigationMode::kTabCycle)},
    {kList, theme::kListBox.Size(512, 300)},
    {kListOk, theme::kButton.At(240, 315)},
    {kListCancel, theme::kButton.At(380, 315)},

    {kProgressTitle, theme::kTitle.Box(225, 254, 600, 46)},
    {kProgressMessage, kBodyText.Box(225, 304, 600, 96)},
    {kProgressPercent, kBodyText.Box(300, 404, 400, 24)},
    {kProgressBar, Box(300, 450, 400, 30).Background(theme::kFieldColor)},

    {kEntryBand, theme::kBand.Height(400)},
    {kEntryTitle, theme::kTitle.Box(222, 239, 512, 26)},
    {kEntryPrompt, kBodyText.Box(222, 275, 512, 190)},
    {kEntry, theme::kEditBox.Box(222, 475, 522, 30).TextSize(16)},
    {kEntryOk, theme::kButton.At(470, 526)},
    {kEntryCancel, theme::kButton.At(610, 526)},

    {kPasswordTitle, theme::kTitle.TextSize(25).Box(200, 244, 600, 36)},
    {kPasswordRule, kRuleLine.At(200, 284).Width(536)},
    {kCurrentLabel, kFieldLabel.At(200, 350)},
    {kCurrentPassword, kPasswordField.At(456, 350)},
    {kNewLabel, kFieldLabel.At(200, 395)},
    {kNewPassword, kPasswordField.At(456, 395)},
    {kConfirmLabel, kFieldLabel.At(200, 440)},
    {kConfirmPassword, kPasswordField.At(456, 440)},
    {kPasswordOk, theme::kButton.Box(500, 526, 100, 36)},
    {kPasswordCancel, theme::kButton.Box(636, 526, 100, 36)},

    {kChangesBand, theme::kBand.Height(410)},
    {kChangesPanel, Box(256, 239, 512, 360).Gaps(0, 4)},
    {kChangesList, theme::kListBox.Size(512, 240)},
    {kChangesOk, theme::kButton.At(498, 594)},
    {kChangesCancel, theme::kButton.At(638, 594)},
};

}  // namespace zentor::layouts::dialogs
