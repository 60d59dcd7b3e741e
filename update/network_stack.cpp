// The firmware's network drivers only start when the settings ask for them, so enabling them takes a reset.
#include "data/string_ids.h"
#include "frontend/dialogs/message_box.h"
#include "include/board_setup.h"
#include "update/internet_update.h"

namespace zentor {
namespace {

constexpr std::byte kStackEnabled{1};
constexpr uint8_t kCsmEnabled = 1;
constexpr uint8_t kLaunchUefiDrivers = 6;

// A stack whose setting cannot be read counts as off: the user is asked, and enabling it then fails.
bool IsNetworkStackUsable() {
  const Bytes stack = efi::ReadStored(variables::kNetworkStack).OrWhenAbsent({}).value_or(Bytes{});
  const Bytes setup = ReadStoredBoardSetup();
  // With the CSM on, an adapter may have been given to its legacy option ROM.
  return !stack.empty() && stack.front() == kStackEnabled &&
         (ReadSetupByte(setup, SetupByte::kNetworkLaunchPolicy) == kLaunchUefiDrivers ||
          ReadSetupByte(setup, SetupByte::kCsmState) != kCsmEnabled);
}

Status EnableNetworkStack() {
  // Each variable is changed in one byte of what it holds, so one that cannot be read is not written.
  Bytes value;
  uint32_t attributes = 0;
  if (const Status status = efi::ReadVariable(variables::kNetworkStack, value, &attributes); Failed(status))
    return status;
  if (value.empty()) return EFI_NOT_FOUND;
  value.front() = kStackEnabled;
  Status status = efi::WriteVariable(variables::kNetworkStack, attributes, value);
  if (Failed(status)) return status;

  status = efi::ReadVariable(variables::kBoardSetup, value, &attributes);
  if (Failed(status) && status != EFI_NOT_FOUND) return status;
  if (WriteSetupByte(value, SetupByte::kNetworkLaunchPolicy, kLaunchUefiDrivers)) {
    status = efi::WriteVariable(variables::kBoardSetup, attributes, value);
    if (Failed(status)) return status;
  }
  return efi::WriteValue(variables::kEnterFlashUtility, efi::kNvBs, uint8_t{1});
}

}  // namespace

bool EnsureNetworkStackEnabled() {
  if (IsNetworkStackUsable()) return true;
  const auto answer =
      GuiMessageBoxIds(StringId::kNetworkStackTitle, StringId::kEnableNetworkStack, MsgBoxType::kYesNo);
  if (answer != MessageAnswer::kAccepted) return false;

  if (Succeeded(EnableNetworkStack())) {
    gRT->ResetSystem(efi::ResetType::kCold, EFI_SUCCESS, 0, nullptr);
  } else {
    GuiMessageBoxIds(StringId::kNetworkStackTitle, StringId::kNetworkStackNotEnabled);
  }
  return false;
}

}  // namespace zentor
