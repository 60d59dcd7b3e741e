// What setup's drive security page shows of the current drive, and what its password questions do.
#include <cstddef>

#include "base/byte_reader.h"
#include "data/string_ids.h"
#include "engine/ifr/question.h"
#include "engine/post_state.h"
#include "engine/value_cache.h"
#include "include/board_items.h"
#include "include/hdd_security.h"
#include "include/passwords.h"
#include "include/setup_variables.h"
#include "include/string_lookup.h"
#include "include/text_setup.h"
#include "platform/security/hdd_devices.h"

namespace zentor {
namespace {

size_t gCurrentDrive = 0;

HddSecurityPageData CachedPage() {
  return ByteReader(GetVariableValue(kHddSecurityVariable)).Read<HddSecurityPageData>();
}

HddPasswordKind KindOf(const ControlRecord& control) {
  const bool isUser = GetQuestionVarOffset(control) == offsetof(HddSecurityPageData, userPassword);
  return isUser ? HddPasswordKind::kUser : HddPasswordKind::kMaster;
}

}  // namespace

HddStateRead GetHddSecurityState(HddSecurityPageData& page, size_t index) {
  gCurrentDrive = index;
  page.driveCount = static_cast<uint16_t>(EnumerateHddSecurityDevices().size());
  const HddSecurityDeviceRecord* drive = GetHddSecurityDevice(index);
  if (!drive) return HddStateRead::kNoDrive;

  // The page greys the password questions of a drive that does not answer, as of one without security.
  const auto status = ReadHddStatus(*drive);
  const uint16_t bits = status.value_or(0);
  page.supported = (bits & HddSecurityProtocol::kSupported) != 0;
  page.enabled = (bits & HddSecurityProtocol::kEnabled) != 0;
  page.locked = (bits & HddSecurityProtocol::kLocked) != 0;
  page.frozen = (bits & HddSecurityProtocol::kFrozen) != 0;

  const auto flags = status ? ReadHddPasswordFlags(*drive) : std::nullopt;
  if (!flags) {
    page.masterPasswordEditable = 0;  // The page may hold another drive's flags: what they open stays closed.
    return HddStateRead::kUnreadable;
  }
  page.masterPasswordInstalled = (*flags & HddSecurityProtocol::kMasterInstalled) != 0;
  page.userPasswordInstalled = (*flags & HddSecurityProtocol::kUserInstalled) != 0;
  page.masterPasswordEditable = page.locked || drive->masterUnlocked || !page.userPasswordInstalled;
  if (ReadBoardItem(BoardItem::kShowMasterPassword) == 1)
    page.showMasterPassword = page.masterPasswordInstalled;
  return HddStateRead::kRead;
}

uint16_t SelectHddSecurityDevice(size_t index) {
  const HddSecurityDeviceRecord* drive = GetHddSecurityDevice(index);
  if (!drive) return 0;
  // Taken now: looking at the drive again may find the list changed.
  const uint16_t promptId = drive->promptId;
  // The drive's state goes into the rest of what the variable holds, so one that cannot be read stays.
  auto page = efi::ReadStoredValue<HddSecurityPageData>(variables::kHddSecurity).OrWhenAbsent({});
  if (!page) return promptId;
  GetHddSecurityState(*page, index);
  IgnoreError(efi::WriteValue(variables::kHddSecurity, efi::kBootServiceAccess, *page));
  return promptId;
}

// Looking at a drive is no change that would need saving, hence the silent write.
void LoadHddSecurityPage(size_t index) {
  HddSecurityPageData page = CachedPage();
  GetHddSecurityState(page, index);
  IgnoreError(SetQuestionValueSilent(kHddSecurityVariable, 0, BytesOf(page)));
}

void RefreshHddSecurityPage() {
  LoadHddSecurityPage(gCurrentDrive);
  if (gSetupApp) gSetupApp->RequestRedraw();
}

Status ValidateHddPassword(const ControlRecord& control, std::u16string_view text, HddPasswordCheck check) {
  if (control.variable != kHddSecurityVariable) return EFI_NOT_FOUND;
  HddSecurityPageData page{};
  // A state that cannot be read is no missing password, and no text is wrong for it.
  if (GetHddSecurityState(page, gCurrentDrive) == HddStateRead::kUnreadable) return EFI_DEVICE_ERROR;
  const HddPasswordKind kind = KindOf(control);
  if (!page.enabled || (kind == HddPasswordKind::kMaster && !page.masterPasswordInstalled))
    return EFI_UNSUPPORTED;
  return check == HddPasswordCheck::kUnlock ? UnlockHdd(text, *GetHddSecurityDevice(gCurrentDrive), kind)
                                            : EFI_SUCCESS;
}

Status SetHddPasswordFromControl(const ControlRecord& control, std::u16string_view text) {
  if (control.variable != kHddSecurityVariable) return EFI_UNSUPPORTED;
  // The forms go by "SystemAccess", which is not written when a UI provider checked the password.
  if (gAccessLevel == ACCESS_LEVEL_USER) return EFI_ACCESS_DENIED;
  HddSecurityDeviceRecord* drive = GetHddSecurityDevice(gCurrentDrive);
  if (!drive) {
    uint8_t button = 0;
    IgnoreError(gPostManager.ShowInfoBox(GetHiiString(StringId::kError).c_str(),
                                         GetHiiString(StringId::kHddPasswordNotSupported).c_str(),
                                         MsgBoxType::kOk, &button));
  }
  return drive && SetHddPassword(text, *drive, KindOf(control)) ? EFI_SUCCESS : EFI_DEVICE_ERROR;
}

}  // namespace zentor
