// The firmware's network drivers only start when the settings ask for them, so enabling them takes a reset.
#include <optional>
#include <span>
#include <vector>

#include "data/string_ids.h"
#include "frontend/dialogs/message_box.h"
#include "include/board_setup.h"
#include "update/internet_update.h"

namespace zentor {
namespace {

constexpr std::byte kStackEnabled{1};
constexpr uint8_t kCsmEnabled = 1;
constexpr uint8_t kLaunchUefiDrivers = 6;

// Set when an enabling failed in this boot. What it left stored may read as enabled, but no reset has started
// the drivers, so the next try asks and resets as the first did.
bool gEnablingFailed = false;

// A stack whose setting cannot be read counts as off: the user is asked, and enabling it then fails.
bool IsNetworkStackUsable() {
  if (gEnablingFailed) return false;
  const Bytes stack = efi::ReadStored(variables::kNetworkStack).OrWhenAbsent({}).value_or(Bytes{});
  const Bytes setup = ReadStoredBoardSetup();
  // With the CSM on, an adapter may have been given to its legacy option ROM.
  return !stack.empty() && stack.front() == kStackEnabled &&
         (ReadSetupByte(setup, SetupByte::kNetworkLaunchPolicy) == kLaunchUefiDrivers ||
          ReadSetupByte(setup, SetupByte::kCsmState) != kCsmEnabled);
}

// A variable as it was read, and as it is to be stored.
struct SettingChange {
  efi::VariableName variable;
  uint32_t attributes = 0;
  Bytes before;
  Bytes after;
};

enum class Enabling { kDone, kNothingChanged, kLeftInPart };

// Each variable is changed in one byte of what it holds, so one that cannot be read is not written. Both
// are read before either is written.
std::optional<std::vector<SettingChange>> ReadSettingChanges() {
  std::vector<SettingChange> changes;
  SettingChange stack{.variable = variables::kNetworkStack};
  if (Failed(efi::ReadVariable(stack.variable, stack.before, &stack.attributes)) || stack.before.empty())
    return std::nullopt;
  stack.after = stack.before;
  stack.after.front() = kStackEnabled;
  changes.push_back(std::move(stack));

  // Without the board's settings there is no policy to change.
  SettingChange setup{.variable = variables::kBoardSetup};
  efi::Stored<Bytes> stored = efi::ReadStored(setup.variable, &setup.attributes);
  if (stored.unreadable()) return std::nullopt;
  setup.before = std::move(stored.value());
  setup.after = setup.before;
  if (WriteSetupByte(setup.after, SetupByte::kNetworkLaunchPolicy, kLaunchUefiDrivers))
    changes.push_back(std::move(setup));
  return changes;
}

// Puts back, latest first, what the writes before a refused one stored.
Enabling TakeBack(std::span<const SettingChange> written) {
  bool restored = true;
  for (auto change = written.rbegin(); change != written.rend(); ++change) {
    restored =
        Succeeded(efi::WriteVariable(change->variable, change->attributes, change->before)) && restored;
  }
  return restored ? Enabling::kNothingChanged : Enabling::kLeftInPart;
}

Enabling EnableNetworkStack() {
  const std::optional<std::vector<SettingChange>> changes = ReadSettingChanges();
  if (!changes) return Enabling::kNothingChanged;
  for (size_t done = 0; done < changes->size(); ++done) {
    const SettingChange& change = (*changes)[done];
    if (Failed(efi::WriteVariable(change.variable, change.attributes, change.after)))
      return TakeBack(std::span(*changes).first(done));
  }
  if (Failed(efi::WriteValue(variables::kEnterFlashUtility, efi::kNvBs, uint8_t{1})))
    return TakeBack(*changes);
  return Enabling::kDone;
}

}  // namespace

bool EnsureNetworkStackEnabled() {
  if (IsNetworkStackUsable()) return true;
  const auto answer =
      GuiMessageBoxIds(StringId::kNetworkStackTitle, StringId::kEnableNetworkStack, MsgBoxType::kYesNo);
  if (answer != MessageAnswer::kAccepted) return false;

  const Enabling enabling = EnableNetworkStack();
  if (enabling == Enabling::kDone) {
    gRT->ResetSystem(efi::ResetType::kCold, EFI_SUCCESS, 0, nullptr);
    return false;
  }
  gEnablingFailed = true;
  GuiMessageBoxIds(StringId::kNetworkStackTitle, enabling == Enabling::kNothingChanged
                                                     ? StringId::kNetworkStackNotEnabled
                                                     : StringId::kNetworkStackPartlyEnabled);
  return false;
}

}  // namespace zentor
