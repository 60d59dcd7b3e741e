#include "update/internet_update.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "data/layouts/internet_update.h"
#include "data/string_ids.h"
#include "frontend/dialogs/dialog_frame.h"
#include "frontend/item_update.h"
#include "gui/controls/edit_box.h"
#include "include/string_lookup.h"
#include "update/download_progress.h"
#include "update/flash_driver.h"
#include "update/flash_utility.h"
#include "update/server_connection.h"

namespace zentor {
namespace {

using namespace layouts::internet_update;
using layouts::dialogs::kRoot;

enum class ConnectionType { kNone, kByDhcp, kByPppoe, kByFixedIp };

struct AddressLine {
  StringId label;
  efi::Ipv4Address LinkAddresses::*address;
  uint8_t firstOctetLimit;
};
constexpr uint8_t kLastUnicastOctet = 223;
constexpr AddressLine kAddressLines[] = {
    {StringId::kIpAddress, &LinkAddresses::station, kLastUnicastOctet},
    {StringId::kSubnetMask, &LinkAddresses::mask, UINT8_MAX},
    {StringId::kDefaultGateway, &LinkAddresses::gateway, kLastUnicastOctet},
    {StringId::kPrimaryDnsServer, &LinkAddresses::dnsServer, kLastUnicastOctet},
};
constexpr uint32_t kOctets = sizeof(efi::Ipv4Address);

ItemTree gNetworkConnectionTree;
SetupItemNode* gReturnPage = nullptr;  // The flash utility's, which stays while the dialog is open.
ConnectionType gConnectionTypeChoice = ConnectionType::kNone;
LinkAddresses gFixedIpFields;
std::unique_ptr<ServerConnection> gConnection;  // Outlives the dialog.
BiosRelease gOfferedRelease;

// ---- The dialog

// Dropping the edit boxes is what wipes the password in them.
void CloseInternetUpdate() {
  gNetworkConnectionTree.Release();
  MakePageCurrent(gReturnPage);
}

ItemTree& BuildPanel(std::span<const PageRow> rows) {
  BuildDialog(gNetworkConnectionTree, {}, {.onEscape = CloseInternetUpdate});
  AppendRows(*gNetworkConnectionTree.root(), rows, kLayout);
  return gNetworkConnectionTree;
}

// The dialog is the current page, so that a box about a mistyped number returns to it.
void ShowPanel(NodeId focus) {
  MakePageCurrent(gNetworkConnectionTree);
  FocusNode(gNetworkConnectionTree[focus]);
}

// ---- The result

constexpr PageRow kResultRows[] = {
    {kTitle, kRoot, GUI_TYPE_TEXT_LABEL},
    {kRule, kRoot, GUI_TYPE_SEPARATOR},
    {kResultText, kRoot, GUI_TYPE_TEXT_LABEL},
    {kRightButton, kRoot, GUI_TYPE_BUTTON, StringId::kUpdateOk, {.activate = CloseInternetUpdate}},
};

void ShowInternetUpdateResult(StringId title, StringId text) {
  ItemTree& tree = BuildPanel(kResultRows);
  tree[kTitle].item.text = title;
  tree[kResultText].item.text = text;
  // After a torn flash the chip still has to be written, whatever the server answers now.
  if (IsChipPartlyWritten()) {
    tree[kResultText].item.value =
        Format(u"%s\n%s", GetHiiString(text), GetHiiString(StringId::kFlashPartlyWritten));
  }
  ShowPanel(kRightButton);
}

void GiveUpOnServer() {
  gConnection.reset();
  ShowInternetState(/*online=*/false);
  ShowInternetUpdateResult(StringId::kUpdateFileNotFound, StringId::kServerConnectionFailed);
}

// ---- The newer release

MutableByteSpan DownloadWithProgress() {
  SetItemState(gNetworkConnectionTree[kPleaseWait], DisplayState::kNormal);
  PaintNow();
  const DownloadProgressBox progress;
  return gConnection->Download(gOfferedRelease);
}

void DownloadAndFlashBios() {
  const MutableByteSpan rom = DownloadWithProgress();
  if (rom.empty()) return GiveUpOnServer();
  CloseInternetUpdate();
  if (AcceptBiosImage(rom) && ConfirmBiosUpdate(GetHiiString(StringId::kDownloadSucceeded)))
    FlashAndReset(rom);
}

constexpr PageRow kNoteRows[] = {
    {kTitle, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kUpdateNote},
    {kPrompt, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kLatestBiosFile},
    {kRule, kRoot, GUI_TYPE_SEPARATOR},
    {kNoteIcon, kRoot, GUI_TYPE_IMAGE},
    {kFileName, kRoot, GUI_TYPE_TEXT_LABEL},
    {kQuestion, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kDownloadAndUpdate},
    {kPleaseWait, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kDownloadingPleaseWait},
    {kLeftButton, kRoot, GUI_TYPE_BUTTON, StringId::kDownloadOk, {.activate = DownloadAndFlashBios}},
    {kRightButton, kRoot, GUI_TYPE_BUTTON, StringId::kUpdateCancel, {.activate = CloseInternetUpdate}},
};

uint64_t RunningVersion() {
  const BiosInfo bios = RunningBiosInfo();
  return ParseUnsigned(Widen(bios.major + bios.minor)).value_or(0);
}

void CheckOnlineBiosVersion() {
  const auto newest = gConnection->FindNewestRelease();
  if (!newest) return GiveUpOnServer();
  ShowInternetState(/*online=*/true);
  if (newest->version <= RunningVersion())
    return ShowInternetUpdateResult(StringId::kSmiley, StringId::kBiosUpToDate);

  gOfferedRelease = *newest;
  ItemTree& tree = BuildPanel(kNoteRows);
  tree[kFileName].item.value = Widen(newest->fileName);
  tree[kPleaseWait].item.displayState = DisplayState::kHidden;
  ShowPanel(kLeftButton);
}

void GoOnWith(std::unique_ptr<ServerConnection> connection) {
  gConnection = std::move(connection);
  if (gConnection) return CheckOnlineBiosVersion();
  ShowInternetUpdateResult(StringId::kConnectionFailed, StringId::kCheckNetworkConnection);
}

// ---- PPPoE

void ShowConnectionTypePanel();

void ConnectByPppoe() {
  const auto textOf = [](NodeId id) -> const std::u16string& {
    return gNetworkConnectionTree[id].Widget<CEditBox>()->GetEditText();
  };
  GoOnWith(ServerConnection::ByPppoe(textOf(kAccount), textOf(kPassword)));
}

constexpr ItemHandlers kLoginField = {
    .record = [](const SetupItemData&) -> GuiValueRecord {
      return GuiTextLimits{.maxLength = PPPOEConfig::kMaxLoginLength};
    },
};

constexpr PageRow kPppoeRows[] = {
    {kTitle, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kPppoeTitle},
    {kPrompt, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kEnterPppoeAccount},
    {kRule, kRoot, GUI_TYPE_SEPARATOR},
    {kAccountLabel, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kPppoeAccount},
    {kAccount, kRoot, GUI_TYPE_EDIT_BOX, {}, kLoginField},
    {kPasswordLabel, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kPppoePassword},
    {kPassword, kRoot, GUI_TYPE_EDIT_BOX, {}, kLoginField, {.valueType = GUI_VALUE_PASSWORD}},
    {kLeftButton, kRoot, GUI_TYPE_BUTTON, StringId::kUpdateBack, {.activate = ShowConnectionTypePanel}},
    {kRightButton, kRoot, GUI_TYPE_BUTTON, StringId::kUpdateOk, {.activate = ConnectByPppoe}},
};

void ShowPppoePanel() {
  BuildPanel(kPppoeRows);
  ShowPanel(kAccount);
}

// ---- Fixed IP. A box's argument counts the octets of all lines.

uint8_t& OctetOf(const SetupItemData& box) {
  return (gFixedIpFields.*kAddressLines[box.argument / kOctets].address)[box.argument % kOctets];
}

uint64_t LimitOf(const SetupItemData& box) {
  return box.argument % kOctets == 0 ? kAddressLines[box.argument / kOctets].firstOctetLimit : UINT8_MAX;
}

constexpr ItemHandlers kOctetField = {
    .change =
        [](SetupItemData& box, const GuiValue& value) {
          OctetOf(box) = static_cast<uint8_t>(std::min(value.Number(), LimitOf(box)));
        },
    .value = [](const SetupItemData& box) { return GuiValue(OctetOf(box)); },
    .record = [](const SetupItemData& box) -> GuiValueRecord {
      return GuiNumericLimits{.maximum = LimitOf(box), .step = 1};
    },
};

void AppendAddressLine(SetupItemNode& dialog, uint32_t line) {
  for (uint32_t octet = 0; octet < kOctets; ++octet) {
    const auto layout = AddressCell(line, octet);
    const PageRow label{kAddressLabel, kRoot, GUI_TYPE_TEXT_LABEL, kAddressLines[line].label};
    const PageRow dot{kDot, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kOctetSeparator};
    const RowOptions options{.valueType = GUI_VALUE_I16, .argument = line * kOctets + octet};
    AppendRow(dialog, octet == 0 ? label : dot, layout);
    AppendRow(dialog, {kOctet, kRoot, GUI_TYPE_EDIT_BOX, {}, kOctetField, options}, layout);
  }
}

// A box has committed its number by the time the focus is on a button.
void ConnectByFixedIp() { GoOnWith(ServerConnection::ByFixedIp(gFixedIpFields)); }

constexpr PageRow kFixedIpHeadRows[] = {
    {kTitle, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kFixedIpTitle},
    {kPrompt, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kEnterAddresses},
    {kRule, kRoot, GUI_TYPE_SEPARATOR},
};

constexpr PageRow kFixedIpButtonRows[] = {
    {kLeftButton, kRoot, GUI_TYPE_BUTTON, StringId::kUpdateBack, {.activate = ShowConnectionTypePanel}},
    {kRightButton, kRoot, GUI_TYPE_BUTTON, StringId::kUpdateOk, {.activate = ConnectByFixedIp}},
};

void ShowFixedIpPanel() {
  SetupItemNode& dialog = *BuildPanel(kFixedIpHeadRows).root();
  for (uint32_t line = 0; line < std::size(kAddressLines); ++line) AppendAddressLine(dialog, line);
  AppendRows(dialog, kFixedIpButtonRows, kLayout);
  ShowPanel(kOctet);
}

// ---- The connection type

void Mark(ConnectionType type) {
  gConnectionTypeChoice = type;
  const auto show = [type](NodeId mark, ConnectionType own) {
    SetItemState(gNetworkConnectionTree[mark], type == own ? DisplayState::kNormal : DisplayState::kHidden);
  };
  show(kDhcpMark, ConnectionType::kByDhcp);
  show(kPppoeMark, ConnectionType::kByPppoe);
  show(kFixedIpMark, ConnectionType::kByFixedIp);
}

void OnConnectionTypeConfirm() {
  switch (gConnectionTypeChoice) {
    case ConnectionType::kNone: return;
    case ConnectionType::kByDhcp: return GoOnWith(ServerConnection::ByDhcp());
    case ConnectionType::kByPppoe: return ShowPppoePanel();
    case ConnectionType::kByFixedIp: return ShowFixedIpPanel();
  }
}

// The first press marks a type; the second is as good as "Next".
void Choose(ConnectionType type) { type == gConnectionTypeChoice ? OnConnectionTypeConfirm() : Mark(type); }
void OnDhcpConnectionChosen() { Choose(ConnectionType::kByDhcp); }
void OnPppoeConnectionChosen() { Choose(ConnectionType::kByPppoe); }
void OnFixedIpConnectionChosen() { Choose(ConnectionType::kByFixedIp); }

constexpr PageRow kConnectionTypeRows[] = {
    {kTitle, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kNetworkConnection},
    {kPrompt, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kSelectConnectionType},
    {kRule, kRoot, GUI_TYPE_SEPARATOR},
    {kDhcpIcon, kRoot, GUI_TYPE_IMAGE},
    {kDhcp, kRoot, GUI_TYPE_BUTTON, StringId::kDhcp, {.activate = OnDhcpConnectionChosen}},
    {kDhcpMark, kRoot, GUI_TYPE_IMAGE},
    {kPppoeIcon, kRoot, GUI_TYPE_IMAGE},
    {kPppoe, kRoot, GUI_TYPE_BUTTON, StringId::kPppoe, {.activate = OnPppoeConnectionChosen}},
    {kPppoeMark, kRoot, GUI_TYPE_IMAGE},
    {kFixedIpIcon, kRoot, GUI_TYPE_IMAGE},
    {kFixedIp, kRoot, GUI_TYPE_BUTTON, StringId::kFixedIp, {.activate = OnFixedIpConnectionChosen}},
    {kFixedIpMark, kRoot, GUI_TYPE_IMAGE},
    {kLeftButton, kRoot, GUI_TYPE_BUTTON, StringId::kUpdateMethodNext, {.activate = OnConnectionTypeConfirm}},
    {kRightButton, kRoot, GUI_TYPE_BUTTON, StringId::kUpdateCancel, {.activate = CloseInternetUpdate}},
};

void ShowConnectionTypePanel() {
  BuildPanel(kConnectionTypeRows);
  Mark(ConnectionType::kNone);
  ShowPanel(kDhcp);
}

}  // namespace

void EnterInternetUpdate() {
  if (!EnsureNetworkStackEnabled()) return;
  gReturnPage = gCurrentPage;
  gConnection ? CheckOnlineBiosVersion() : ShowConnectionTypePanel();
}

}  // namespace zentor
