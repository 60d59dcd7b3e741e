// The user-profile page: saves the settings to a USB drive and loads them back, through the serializer of the
// driver that opened the page, and writes a readable list of them.
#include "include/user_profile.h"

#include "base/format.h"
#include "data/layouts/user_profile.h"
#include "data/string_ids.h"
#include "efi/protocols/console.h"
#include "engine/save.h"
#include "frontend/dialogs/edit_box_dialog.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/file_replacement.h"
#include "frontend/item_update.h"
#include "frontend/page_display.h"
#include "gui/application.h"
#include "include/string_lookup.h"
#include "platform/board/board_services.h"
#include "update/file_browser.h"
#include "update/settings_list.h"

namespace zentor {
namespace {

using namespace layouts::user_profile;

constexpr size_t kMaxNameLength = 20;
constexpr size_t kMaxSavedMessageLength = 49;

ItemTree gUserProfilePageTree;
ProfileCallback gSerializer = nullptr;
bool gLeaving = false;

void Tell(StringId message) { GuiMessageBoxIds(StringId::kUserProfileTitle, message); }

StringId MessageFor(ProfileResult result) {
  switch (result) {
    case ProfileResult::kLoaded: return StringId::kProfileLoaded;
    case ProfileResult::kDamaged: return StringId::kProfileDamaged;
    case ProfileResult::kWrongPlatform: return StringId::kProfileWrongPlatform;
    case ProfileResult::kWrongCpuFamily: return StringId::kProfileWrongCpu;
    case ProfileResult::kWrongControlVersion: return StringId::kProfileWrongVersion;
  }
  return StringId::kProfileUnknownError;
}

void OnProfileFileChosen(const std::u16string& path) {
  if (GuiMessageBoxIds(StringId::kUserProfileTitle, StringId::kLoadProfile, MsgBoxType::kYesNo) !=
      MessageAnswer::kAccepted) {
    return;
  }
  std::optional<Bytes> file = ReadBrowsedFile(path);
  if (!file) return Tell(StringId::kProfileReadFailed);
  uint64_t size = file->size();
  void* buffer = file->data();
  // The serializer writes the cache itself, whatever it answers.
  const ValueCache before = gValueCache;
  const ProfileResult result = gSerializer(ProfileOperation::kLoad, &size, &buffer);
  NoteReplacedValues(before);
  RefreshOpenPages();
  Tell(MessageFor(result));
}

// Empty when the user cancels.
std::u16string AskForName(StringId prompt) {
  return ShowEditBoxDialog(GetHiiString(StringId::kUserProfileTitle), GetHiiString(prompt), {},
                           kMaxNameLength)
      .value_or(u"");
}

void Save(const std::u16string& name, ByteSpan content) {
  const ReplaceResult result = content.empty()
                                   ? ReplaceResult::kNotWritten
                                   : ReplaceFile(BrowsedVolumes(), BrowsedFolder(), name, content);
  if (result == ReplaceResult::kCannotCreate) return Tell(StringId::kProfileCannotCreate);
  if (result == ReplaceResult::kDriveGone) return Tell(StringId::kUsbDriveGone);
  if (result == ReplaceResult::kWriteProtected) return Tell(StringId::kUsbDriveWriteProtected);
  if (result == ReplaceResult::kEarlierUnfinished) return Tell(StringId::kEarlierSaveUnfinished);
  if (result == ReplaceResult::kNotWritten) return Tell(StringId::kProfileSaveFailed);
  const std::u16string message = Format(GetHiiString(StringId::kProfileSavedAs), BrowsedFolder() + name);
  GuiMessageBoxTextId(StringId::kProfileSaved, message.substr(0, kMaxSavedMessageLength));
}

void SaveProfile() {
  const std::u16string name = AskForName(StringId::kSaveProfilePrompt);
  if (name.empty()) return;
  uint64_t size = 0;
  void* buffer = nullptr;
  gSerializer(ProfileOperation::kSave, &size, &buffer);
  Save(name + u".CMO", BytesAt(buffer, buffer ? size : 0));
}

void SaveSettingsList() {
  const std::u16string name = AskForName(StringId::kSaveSettingsListPrompt);
  if (name.empty()) return;
  const std::u16string text = BuildSettingsListText();
  if (!text.empty()) Save(name + u"_setting.txt", std::as_bytes(std::span(text)));
}

void OnProfilePageKey(SetupItemData&, ControlEvent&) {
  const KeyActionRecord key = CGuiApplication::GetInstance().keyRecord;
  if (static_cast<efi::ScanCode>(key.scanCode) != efi::ScanCode::kF2) return;
  (key.shiftState & kEitherControl) ? SaveSettingsList() : SaveProfile();
  RefreshFileList();
  FocusFileList();
}

void ConfirmLeaveUserProfile() {
  gLeaving =
      GuiMessageBoxTextId(StringId::kLeaveUserProfile, {}, MsgBoxType::kYesNo) == MessageAnswer::kAccepted;
  CGuiApplication::GetInstance().modalQuit = true;
}

constexpr PageRow kPageRow[] = {
    {kPage,
     kNoNode,
     GUI_TYPE_PAGE_CONTAINER,
     {},
     {.cancel = ConfirmLeaveUserProfile, .key = OnProfilePageKey}},
};

constexpr PageRow kRows[] = {
    {kTitle, kPage, GUI_TYPE_TEXT_LABEL, StringId::kUserProfileTitle},
    {kIntroduction, kPage, GUI_TYPE_TEXT_LABEL, StringId::kProfileIntroduction},
    {kKeys, layouts::file_browser::kHelp, GUI_TYPE_TEXT_LABEL, StringId::kProfileKeys},
    {kExit, kPage, GUI_TYPE_BUTTON, StringId::kProfileExit, {.activate = ConfirmLeaveUserProfile}},
};

void OpenUserProfilePage() {
  SetupItemNode& page = *gUserProfilePageTree.Build(kPageRow, kLayout);
  OpenFileBrowser(
      page, kLayout,
      {.usbOnly = true, .filter = u".cmo", .otherFilter = u".CMO", .onFileChosen = OnProfileFileChosen});
  AppendRows(page, kRows, kLayout);
  ShowCurrentBiosInfo({kBoardModel, kRunningBiosMajor, kRunningBiosMinor, kRunningBiosDate});
}

}  // namespace

void RunUserProfilePage(ProfileCallback serializer) {
  SetupItemNode* const returnPage = gCurrentPage;
  SetupItemData* const returnFocus = gCurrentFocusItem;
  gSerializer = serializer;
  OpenUserProfilePage();
  MakePageCurrent(gUserProfilePageTree);
  // The end of every dialog ends this loop too.
  for (gLeaving = false; !gLeaving;) CGuiApplication::GetInstance().RunModal();
  MakePageCurrent(returnPage, returnFocus);
}

}  // namespace zentor
