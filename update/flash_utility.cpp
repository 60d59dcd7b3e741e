#include "update/flash_utility.h"

#include "base/byte_reader.h"
#include "base/format.h"
#include "data/layouts/flash_utility.h"
#include "data/string_ids.h"
#include "efi/boot_mode.h"
#include "efi/event.h"
#include "efi/protocols/console.h"
#include "efi/variables.h"
#include "engine/value_cache.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/item_update.h"
#include "frontend/page_display.h"
#include "gui/application.h"
#include "include/board_items.h"
#include "include/hardware.h"
#include "include/protocols/bios_flash.h"
#include "include/setup_variables.h"
#include "include/string_lookup.h"
#include "platform/board/flash_capsule.h"
#include "update/file_browser.h"
#include "update/internet_update.h"
#include "update/update_method_dialog.h"

namespace zentor {
namespace {

using namespace layouts::flash_utility;
using layouts::file_browser::kHelp;

constexpr size_t kMaxInformationLength = 100;
constexpr size_t kFullBarMicroseconds = 500'000;
constexpr uint64_t kResetDelay = efi::Seconds(5);
constexpr uint16_t kPostCodePort = 0x80;
constexpr uint8_t kResetFailedCode = 0x55;

ItemTree gFlashPageTree;
SetupItemNode* gFlashReturnPage = nullptr;
SetupItemData* gFlashReturnFocus = nullptr;

bool Confirms(StringId title, StringId question) {
  return GuiMessageBoxIds(title, question, MsgBoxType::kYesNo) == MessageAnswer::kAccepted;
}

void ResetConsoleInput(bool extendedVerification) {
  if (gST->conIn) IgnoreError(gST->conIn->Reset(gST->conIn, extendedVerification));
}

void EFIAPI ResetSystemCold(efi::EventHandle = nullptr, void* = nullptr) {
  gRT->ResetSystem(efi::ResetType::kCold, EFI_SUCCESS, 0, nullptr);
}

[[noreturn]] void ResetNow() {
  ResetSystemCold();
  while (true) GetHardware().Out8(kPostCodePort, kResetFailedCode);
}

[[noreturn]] void ResetAfterFlash() {
  const auto timer = efi::Event::Timer(efi::TimerDelay::kRelative, kResetDelay, ResetSystemCold);
  LogFlashEvent();
  ResetConsoleInput(true);
  GuiMessageBox({}, GetHiiString(StringId::kUpdateSucceeded));
  ResetNow();
}

// The bar takes the place of the help.
void ShowFlashProgressBar(bool shown) {
  SetItemState(gFlashPageTree[kHelp], shown ? DisplayState::kHidden : DisplayState::kNormal);
  SetItemState(gFlashPageTree[kProgressPanel], shown ? DisplayState::kNormal : DisplayState::kHidden);
}

// It only draws: no key may reach the page while the chip is half written.
void ShowFlashProgress(uint32_t done, uint32_t total) {
  SetItemRecord(gFlashPageTree[kProgress], GuiLevelRange{total});
  SetItemValue(gFlashPageTree[kProgress], done);
  PaintNow();
}

// After a failure `failure` says why.
Status FlashBiosImage(MutableByteSpan file, FlashFailure& failure) {
  LogFlashEvent();
  ResetConsoleInput(false);
  ShowPage(gFlashPageTree);
  ShowFlashProgressBar(true);
  ShowFlashProgress(0, 0);
  const Status status = WriteBiosImage(file, ShowFlashProgress, failure);
  if (status == EFI_NOT_FOUND) failure.reason = GetHiiString(StringId::kUpdatingFailed);
  if (Failed(status)) {
    ShowFlashProgressBar(false);
  } else {
    IgnoreError(gBS->Stall(kFullBarMicroseconds));
  }
  return status;
}

// The keys pressed while the bar ran must not close the box unread. A chip that took part of the image
// holds no BIOS that can start, so the user is told to write it again before anything restarts it.
void ShowFlashFailure(std::u16string_view title, std::u16string_view message, const FlashFailure& failure) {
  ResetConsoleInput(false);
  if (!failure.partlyWritten && !IsChipPartlyWritten()) {
    GuiMessageBox(title, message);
  } else {
    GuiMessageBox(title, Format(u"%s\n%s", message, GetHiiString(StringId::kFlashPartlyWritten)));
  }
}

// After a torn flash the chip still has to be written, whatever became of the file chosen since.
void ShowFileRefusal(StringId message) {
  if (!IsChipPartlyWritten()) {
    GuiMessageBoxIds(StringId::kBrevoFlash, message);
  } else {
    GuiMessageBoxTextId(StringId::kBrevoFlash, Format(u"%s\n%s", GetHiiString(message),
                                                      GetHiiString(StringId::kFlashPartlyWritten)));
  }
}

void ShowBiosInfoItems(const BiosInfo& bios) {
  ShowBiosInfo(bios, gFlashPageTree[kFileModel], gFlashPageTree[kFileVersion], gFlashPageTree[kFileDate]);
}

// A new BIOS changes what the TPM measures, which locks a drive whose key is sealed to it.
bool NeedsBitlockerNotice() {
  constexpr size_t kNoticeWaived = 18;
  constexpr size_t kTpmInUse = 13;
  // Settings that cannot be read waive nothing, and leave it unknown whether the TPM is in use.
  const auto index = FindVariableByName(variables::kBoardSetup);
  ByteReader cached(CachedVariableBytes(variables::kBoardSetup));
  const bool waived = cached.Seek(kNoticeWaived).U8() != 0 || !cached.ok();
  if (waived && !(index && IsUnreadableVariable(*index))) return false;
  const efi::Stored<Bytes> stored = efi::ReadStored(variables::kBoardSetup);
  return stored.unreadable() || (stored.found() && ByteReader(stored.value()).Seek(kTpmInUse).U8() == 1);
}

void OnFlashFileChosen(const std::u16string& path) {
  if (NeedsBitlockerNotice() && !Confirms(StringId::kImportantNotice, StringId::kBitlockerNotice)) return;
  if (!Confirms(StringId::kBrevoFlash, StringId::kReadThisFile)) return;
  std::optional<Bytes> file = ReadBrowsedFile(path);
  if (!file) return ShowFileRefusal(StringId::kReadingFailed);
  if (!AcceptBiosImage(*file) || !ConfirmBiosUpdate()) return;
  const BiosInfo bios = VerifiedBiosInfo();
  ShowPathLine(Format(u"%a-Zentor-%a%a.CAP", bios.model, bios.major, bios.minor));
  FlashAndReset(*file);
}

void FlashCapsuleFromHob() {
  // The memory that holds the capsule may be longer than the capsule.
  MutableByteSpan capsule = FindFlashCapsule();
  capsule =
      capsule.first(std::min<size_t>(capsule.size(), ByteReader(capsule).Read<BiosCapsuleHeader>().fileSize));
  if (Succeeded(LoadFlashDriverFromImage(capsule)) && Succeeded(VerifyBiosImage(capsule))) {
    ShowBiosInfoItems(VerifiedBiosInfo());
    FlashFailure failure;
    if (Succeeded(FlashBiosImage(capsule, failure))) ResetAfterFlash();
    return ShowFlashFailure({}, GetHiiString(StringId::kCapsuleUpdateFailed), failure);
  }
  ShowFlashFailure({}, GetHiiString(StringId::kCapsuleUpdateFailed), {});
}

void ConfirmLeaveFlashUtility() {
  if (Confirms(StringId::kBrevoFlash, StringId::kLeaveFlashUtility)) LeaveFlashUtility();
}

// Having a key handler keeps the setup's hot keys away from the page.
void OnFlashPageKey(SetupItemData&, ControlEvent&) {}

constexpr PageRow kPageRow[] = {
    {kPage,
     kNoNode,
     GUI_TYPE_PAGE_CONTAINER,
     {},
     {.cancel = ConfirmLeaveFlashUtility, .key = OnFlashPageKey}},
};

constexpr PageRow kRows[] = {
    {kBarTitle, kPage, GUI_TYPE_TEXT_LABEL, StringId::kBrevoFlash},
    {kInternet, kPage, GUI_TYPE_BUTTON, StringId::kInternetOffline, {.activate = EnterInternetUpdate}},
    {kTitle, kPage, GUI_TYPE_TEXT_LABEL, StringId::kFlashUtilityTitle},
    {kStorageIcon, kPage, GUI_TYPE_IMAGE},
    {kStorageLabel, kPage, GUI_TYPE_TEXT_LABEL, StringId::kStorageDevices},
    {kFileInfo, kPage, GUI_TYPE_IMAGE},
    {kFileIcon, kPage, GUI_TYPE_IMAGE},
    {kFileHeading, kPage, GUI_TYPE_TEXT_LABEL, StringId::kFlashFile},
    {kFileModel, kPage, GUI_TYPE_TEXT_LABEL},
    {kFileVersion, kPage, GUI_TYPE_TEXT_LABEL},
    {kFileDate, kPage, GUI_TYPE_TEXT_LABEL},
    {kKeys, kHelp, GUI_TYPE_TEXT_LABEL, StringId::kFlashKeys},
    {kProgressPanel, kPage, GUI_TYPE_PAGE_CONTAINER},
    {kStatus, kProgressPanel, GUI_TYPE_TEXT_LABEL, StringId::kFlashProcessing},
    {kProgress, kProgressPanel, GUI_TYPE_LEVEL_BAR},
    {kExit, kPage, GUI_TYPE_BUTTON, StringId::kFlashExit, {.activate = ConfirmLeaveFlashUtility}},
};

void BuildFlashUtilityModel(bool offersInternet) {
  SetupItemNode& page = *gFlashPageTree.Build(kPageRow, kLayout);
  OpenFileBrowser(page, kLayout,
                  {.filter = u".cap", .otherFilter = u".CAP", .onFileChosen = OnFlashFileChosen});
  const NodeId leftOut[] = {offersInternet ? kNoNode : kInternet};
  AppendRows(page, kRows, kLayout, leftOut);
  if (const BiosInfo running = RunningBiosInfo(); !running.model.empty()) ShowCurrentBiosInfo(running);
  ShowBiosInfoItems({});
  ShowFlashProgressBar(false);
}

}  // namespace

void LeaveFlashUtility() {
  if (efi::GetBootMode() == efi::BootMode::kRecovery) ResetNow();
  // A boot for the sake of an update has only the blank page to go back to.
  if (efi::GetBootMode() == efi::BootMode::kFlashUpdate) CGuiApplication::GetInstance().quit = true;
  MakePageCurrent(gFlashReturnPage, gFlashReturnFocus);
}

Status EnterFlashUtility() {
  if (Failed(ScanFileSystems())) FreeFileSystemTable();
  if (!gFlashPageTree.IsCurrent()) {
    gFlashReturnPage = gCurrentPage;
    gFlashReturnFocus = gCurrentFocusItem;
  }
  const bool offersInternet = ReadBoardItem(BoardItem::kInternetUpdate).value_or(0) != 0;
  BuildFlashUtilityModel(offersInternet);
  MakePageCurrent(gFlashPageTree);

  const efi::BootMode mode = efi::GetBootMode();
  if (mode == efi::BootMode::kFlashUpdate) {
    FlashCapsuleFromHob();
  } else if (offersInternet && mode != efi::BootMode::kRecovery) {
    OpenUpdateMethodDialog();
  }
  return efi::WriteValue(variables::kEnterFlashUtility, efi::kNvBs, uint8_t{0});
}

void FlashUtilityCommand() { IgnoreError(EnterFlashUtility()); }

void ShowInternetState(bool online) {
  if (SetupItemNode* button = gFlashPageTree ? FindNodeById(*gFlashPageTree, kInternet) : nullptr) {
    SetItemText(*button, online ? StringId::kInternetOnline : StringId::kInternetOffline);
  }
}

bool AcceptBiosImage(MutableByteSpan file) {
  const Status loaded = LoadFlashDriverFromImage(file);
  if (Succeeded(loaded) && Succeeded(VerifyBiosImage(file))) {
    ShowBiosInfoItems(VerifiedBiosInfo());
    return true;
  }
  ShowBiosInfoItems({});
  const bool isBios = Succeeded(loaded) || loaded == EFI_SECURITY_VIOLATION;
  ShowFileRefusal(isBios ? StringId::kNotAProperBios : StringId::kNotAUefiBios);
  return false;
}

bool ConfirmBiosUpdate(std::u16string_view firstLine) {
  const BiosInfo bios = VerifiedBiosInfo();
  std::u16string text =
      Format(GetHiiString(StringId::kBiosInformation), bios.model, bios.major, bios.minor, bios.date)
          .substr(0, kMaxInformationLength);
  if (!firstLine.empty()) text = Format(u"%s\n%s", firstLine, text);
  return GuiMessageBoxTextId(StringId::kReallyUpdateBios, text, MsgBoxType::kYesNo) ==
         MessageAnswer::kAccepted;
}

void FlashAndReset(MutableByteSpan file) {
  FlashFailure failure;
  if (Succeeded(FlashBiosImage(file, failure))) ResetAfterFlash();
  ShowFlashFailure(GetHiiString(StringId::kBiosUpdateFailed), failure.reason, failure);
}

}  // namespace zentor
