#include "engine/post_flow.h"

#include <algorithm>
#include <utility>

#include "base/scoped_value.h"
#include "data/string_ids.h"
#include "efi/event.h"
#include "engine/board_failure.h"
#include "engine/console.h"
#include "engine/defaults.h"
#include "engine/events.h"
#include "engine/hooks.h"
#include "engine/post_keys.h"
#include "engine/post_state.h"
#include "engine/startup.h"
#include "engine/value_cache.h"
#include "include/boot_manager.h"
#include "include/boot_options.h"
#include "include/frontend_services.h"
#include "include/hardware.h"
#include "include/languages.h"
#include "include/passwords.h"
#include "include/text_screen.h"

namespace zentor {
namespace {

constexpr Guid kBeforeTimeoutMilestone = "1CBFC9B6-7F1E-4E9E-801F-FBCE4D92A76D"_guid;
constexpr Guid kAfterTimeoutMilestone = "CAD40D6E-C871-4398-910D-2D74EE94711A"_guid;
constexpr Guid kSetupLeftMilestone = "03CCB061-CDA8-4C45-9609-ECDBCFD9E239"_guid;
constexpr Guid kFirstBootFailedMilestone = "C48D651C-9D0E-4CE7-AD39-EDD1AB836B30"_guid;

constexpr efi::VariableName kBootNext{u"BootNext", efi::kGlobalVariableGuid};

constexpr uint16_t kDefaultTimeoutSeconds = 10;
constexpr uint16_t kWaitForever = 0xFFFF;
constexpr uint16_t kMaxTimeoutTicks = 0xFFFE;
constexpr uint64_t kTicksPerSecond = 10;
constexpr uint64_t kTick = efi::Seconds(1) / kTicksPerSecond;
constexpr size_t kMicrosecondsPerSecond = 1'000'000;
constexpr size_t kPollPauseMicroseconds = 10'000;

constexpr uint16_t kKeyboardStatusPort = 0x64;
constexpr uint8_t kKeyboardOutputFull = 0x01;
constexpr uint16_t kPostCodePort = 0x80;

bool gHandshakeActive = false;

bool IsFastBoot() { return gBootFlowValue == BootFlow::kFastBoot; }
bool HasKeyRequest() { return gEnterSetup || gBootFlowValue != BootFlow::kNormal; }

// A fast boot that cannot go on hands POST back to the platform, which then starts over in full.
Status AbandonFastBoot(Status status) {
  ClearBootFlow();
  return status;
}

// A fast boot has no timeout, so a key that is already waiting in the controller gets a second to arrive.
void ListenForFastBootKey() {
  const efi::Stored<BootFlow> flow = ReadBootFlowVariable();
  if (gEnterSetup || !flow.found() || flow.value() != BootFlow::kFastBoot) return;
  const uint8_t keyboardStatus = GetHardware().In8(kKeyboardStatusPort);
  if (!(keyboardStatus & kKeyboardOutputFull)) return;
  const efi::Event timer = PollPostKeysEvery(kTick);
  GetHardware().Out8(kPostCodePort, keyboardStatus);
  IgnoreError(gBS->Stall(kMicrosecondsPerSecond));
  PollPostKeysHook();
}

void TakeOverPost() {
  const efi::Stored<uint8_t> update = efi::ReadStoredValue<uint8_t>(variables::kEnterFlashUtility);
  if (update.found() && update.value() == 1) gBootFlowValue = BootFlow::kFlashUpdate;
  InvokeHook(HOOK_HANDSHAKE_START);
  EnsureConsolePrepared();
  if (gValueCache.empty()) IgnoreError(LoadVariableCache());
  ClosePostTimer();
  ListenForFastBootKey();

  // Waits and loaders need the lowest priority, whatever the platform called at.
  gBS->RaiseTpl(TPL_HIGH_LEVEL);
  gBS->RestoreTpl(TPL_APPLICATION);

  IgnoreError(LoadBootOptions());
  LoadPlatformLanguages();
  UpdateBannerStrings();
  gPostStatus = PostStatus::kBootListsBuilt;
}

// Only a missing timeout is made. One that cannot be read is the default for this boot, and stays as it is.
uint16_t ReadTimeoutTicks() {
  const efi::Stored<Bytes> stored = ReadStoredByIndex(kBootTimeoutVariable);
  const bool known = stored.found() && !stored.value().empty();
  if (!known && !stored.unreadable())
    IgnoreError(WriteVariableByIndex(kBootTimeoutVariable, BytesOf(kDefaultTimeoutSeconds)));
  const auto seconds =
      known ? static_cast<uint16_t>(LoadLittleEndian(stored.value())) : kDefaultTimeoutSeconds;
  if (seconds == kWaitForever) return kWaitForever;
  return seconds < kMaxTimeoutTicks / kTicksPerSecond ? seconds * kTicksPerSecond : kMaxTimeoutTicks;
}

// A flow that another driver stored goes before the one that a key asked for. False when the key ends
// a fast boot.
bool ReconcileBootFlows() {
  if (!HasKeyRequest()) return true;
  const efi::Stored<BootFlow> storedFlow = ReadBootFlowVariable();
  // Another driver's flow that cannot be read is not written over; the key still counts, for this boot.
  if (storedFlow.unreadable()) {
    if (gBootFlowValue != BootFlow::kNormal) HoldBootFlow(gBootFlowValue);
    return true;
  }
  const BootFlow stored = storedFlow.found() ? storedFlow.value() : BootFlow::kNormal;
  if (stored == BootFlow::kFastBoot && (gEnterSetup || !IsFastBoot())) return false;
  if (stored == BootFlow::kNormal) {
    IgnoreError(WriteBootFlowVariable(gBootFlowValue));
  } else {
    gBootFlowValue = BootFlow::kNormal;
  }
  return true;
}

void WaitForTimeout(uint16_t ticks) {
  efi::Event timer;
  if (ticks != 0 && ticks != kWaitForever)
    timer = efi::Event::Timer(efi::TimerDelay::kRelative, ticks * kTick);
  SignalProtocolEvent(kBeforeTimeoutMilestone);
  while (!HasKeyRequest() && (ticks == kWaitForever || (timer && !timer.Check()))) {
    PollPostKeysHook();
    InvokeHook(HOOK_TIMEOUT_TICK);
    // A key that asked for something is served at once, not after the pause.
    if (!HasKeyRequest()) IgnoreError(gBS->Stall(kPollPauseMicroseconds));
  }
  SignalProtocolEvent(kAfterTimeoutMilestone);
}

// Runs the boot flow and the timeout. False when a fast boot has to be given up.
bool RunBootFlow() {
  uint16_t ticks = ReadTimeoutTicks();
  PollPostKeysHook();
  if (!ReconcileBootFlows()) return false;
  CheckBoardFailure();

  const Status verdict = ProcessBootFlow();
  if (verdict == EFI_UNSUPPORTED) {
    // The user level waits for no setup key: it could not open setup.
    ticks = gAccessLevel == ACCESS_LEVEL_USER ? 0 : kWaitForever;
    gStayInSetup = true;
  } else if (verdict == EFI_NOT_STARTED) {
    ticks = 0;
  }
  if (!IsFastBoot()) {
    gBootFlowValue = BootFlow::kNormal;
  } else if (gAccessLevel == ACCESS_LEVEL_NONE && GetInstalledPasswords().user) {
    return false;
  }

  WaitForTimeout(ticks);
  if (!gStayInSetup && gBootFlowValue != BootFlow::kNormal) {
    IgnoreError(WriteBootFlowVariable(gBootFlowValue));
    IgnoreError(ProcessBootFlow());
  }
  return true;
}

// Setup's status; nothing when it was not asked for, or the access level forbids it.
std::optional<Status> RunSetupIfRequested() {
  gEnterSetup = gEnterSetup && gAccessLevel != ACCESS_LEVEL_USER;
  if (!gEnterSetup) return std::nullopt;

  const ScopedValue quiet(gPostMessagesEnabled, false);
  const ScopedValue running(gSetupRunning, true);
  if (gPostStatus != PostStatus::kBootMenuKey) gPostStatus = PostStatus::kSetup;
  if (gST->conIn) IgnoreError(gST->conIn->Reset(gST->conIn, false));
  const Status status = RunGraphicalSetup();
  SignalProtocolEvent(kSetupLeftMilestone);
  return status;
}

// The first boot, or a variable that was cut short. One that cannot be read may hold the passwords.
void RepairEngineSetupData() {
  const efi::Stored<Bytes> stored = ReadStoredByIndex(kEngineSetupVariable);
  if (stored.unreadable() || (stored.found() && stored.value().size() >= sizeof(EngineSetupData))) return;
  IgnoreError(UnloadSetupEngine(ReloadSetupEngineData()));
}

enum class BootOutcome { kNothingBooted, kSetupRequested, kFastBootFailed };

std::vector<uint16_t> LeadingActiveOptions() {
  std::vector<uint16_t> order = ReadBootOrder();
  const auto isUnusable = [](uint16_t number) {
    const BootOptionRecord* option = FindBootOption(number);
    return !option || !option->active();
  };
  order.erase(std::find_if(order.begin(), order.end(), isUnusable), order.end());
  return order;
}

void WaitForKeyAfterNoOption() {
  if (gST->conOut) {
    const bool lineBegun = gST->conOut->mode && gST->conOut->mode->cursorColumn != 0;
    const std::u16string line =
        (lineBegun ? u"\r\n" : u"") + GetHiiString(StringId::kNoOptionToBoot) + u"\r\n";
    IgnoreError(gST->conOut->OutputString(gST->conOut, line.c_str()));
  }
  size_t signalled = 0;
  if (gST->conIn) IgnoreError(gBS->WaitForEvent(1, &gST->conIn->waitForKey, &signalled));
}

BootOutcome BootWithoutOptions() {
  while (FinishBootFlow() == EFI_NOT_STARTED) {
    gBootFlowValue = BootFlow::kNormal;
    WaitForKeyAfterNoOption();
    PollPostKeysHook();
    if (gEnterSetup) return BootOutcome::kSetupRequested;
  }
  return BootOutcome::kNothingBooted;
}

BootOutcome WalkBootOrder(std::span<const uint16_t> order) {
  bool firstAttempt = true;
  while (true) {
    for (size_t i = 0; i < order.size(); ++i) {
      const BootOptionRecord* option = FindBootOption(order[i]);
      if (!option || !option->active() || (option->IsLegacy() && !IsLegacyOptionBootable(*option))) continue;
      IgnoreError(LaunchBootOption(order[i], order.subspan(i)));
      if (std::exchange(firstAttempt, false)) SignalProtocolEvent(kFirstBootFailedMilestone);
      if (IsFastBoot()) return BootOutcome::kFastBootFailed;
    }
    if (FinishBootFlow() != EFI_NOT_STARTED) return BootOutcome::kNothingBooted;
    PollPostKeysHook();
    if (gEnterSetup) return BootOutcome::kSetupRequested;
  }
}

BootOutcome Boot() {
  gPostStatus = PostStatus::kBooting;
  InvokeHook(HOOK_PROCEED_TO_BOOT);
  // One that cannot be read stays for a later boot.
  if (const efi::Stored<uint16_t> next = efi::ReadStoredValue<uint16_t>(kBootNext); next.found()) {
    // A fast boot has not connected that option's device; the full POST that follows will boot it.
    if (IsFastBoot()) return BootOutcome::kFastBootFailed;
    // It is for one start: one that stays would be booted at every start.
    if (const Status deleted = efi::DeleteVariable(kBootNext); Succeeded(deleted) || deleted == EFI_NOT_FOUND)
      IgnoreError(LaunchBootOption(next.value()));
  }
  const std::vector<uint16_t> order = LeadingActiveOptions();
  return order.empty() ? BootWithoutOptions() : WalkBootOrder(order);
}

// A flow that keeps POST for setup would leave the user level, which may not enter it, before an empty
// screen for ever. It is told, and then the boot-menu key offers the devices and any other key restarts.
void OfferWayOutOfSetupOnlyFlow() {
  gEnterSetup = false;
  gBootFlowValue = BootFlow::kNormal;
  WaitForKeyAfterNoOption();
  PollPostKeysHook();
  if (gEnterSetup) return;
  if (gBootFlowValue == BootFlow::kBootMenu) {
    InvokeHook(HOOK_BOOT_DEVICE_MENU);
    if (gBootMenuChoice) BootChosenDeviceThenRest();
    return;
  }
  gRT->ResetSystem(efi::ResetType::kCold, EFI_SUCCESS, 0, nullptr);
}

Status AlternateSetupAndBoot() {
  Status result = EFI_UNSUPPORTED;
  for (;; IgnoreError(gBS->Stall(kPollPauseMicroseconds))) {
    result = RunSetupIfRequested().value_or(result);
    if (gStayInSetup) {
      if (gAccessLevel == ACCESS_LEVEL_USER) OfferWayOutOfSetupOnlyFlow();
      gEnterSetup = true;
      continue;
    }
    RepairEngineSetupData();
    const BootOutcome outcome = Boot();
    if (outcome == BootOutcome::kFastBootFailed) return AbandonFastBoot(result);
    if (outcome == BootOutcome::kSetupRequested) continue;
    if (gAccessLevel == ACCESS_LEVEL_USER) {
      IgnoreError(LaunchDefaultLegacyBoot());
    } else {
      gEnterSetup = true;
    }
  }
}

}  // namespace

Status EFIAPI PostMgrHandshake() {
  if (gHandshakeActive) {
    gEnterSetup = true;
    return RunSetupIfRequested().value_or(EFI_UNSUPPORTED);
  }
  const ScopedValue active(gHandshakeActive, true);
  TakeOverPost();
  return RunBootFlow() ? AlternateSetupAndBoot() : AbandonFastBoot(EFI_UNSUPPORTED);
}

void ClearBootFlow() {
  gBootFlowValue = BootFlow::kNormal;
  IgnoreError(WriteBootFlowVariable(gBootFlowValue));
}

Status AcceptPostSetupKey() {
  const InstalledPasswords installed = GetInstalledPasswords();
  const bool forbidden = installed.user && (!installed.admin || gAccessLevel == ACCESS_LEVEL_USER);
  if (!forbidden) {
    gPostStatus = PostStatus::kBootMenuKey;
    gEnterSetup = true;
  }
  return EFI_SUCCESS;
}

}  // namespace zentor
