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

bool IsNetworkStackUsable() {
  const Bytes stack = efi::ReadVariable(variables::kNetworkStack).value_or(Bytes{});
  const Bytes setup = ReadStoredBoardSetup();
  // With the CSM on, an adapter may have been given to its legacy option ROM.
  return !stack.empty() && stack.front() == kStackEnabled &&
         (ReadSetupByte(setup, SetupByte::kNetworkLaunchPolicy) == kLaunchUefiDrivers ||
          ReadSetupByte(setup, SetupByte::kCsmState) != kCsmEnabled);
}

Status EnableNetworkStack() {
  Bytes value;
  uint32_t attributes = 0;
  IgnoreError(efi::ReadVariable(variables::kNetworkStack, value, &attributes));
  if (value.empty()) return EFI_NOT_FOUND;
  value.front() = kStackEnabled;
  Status status = efi::WriteVariable(variables::kNetworkStack, attributes, value);
  if (Failed(status)) return status;

  IgnoreError(efi::ReadVariable(variables::kBoardSetup, value, &attributes));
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
