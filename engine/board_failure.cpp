#include "engine/board_failure.h"

#include "base/byte_reader.h"
#include "efi/handles.h"
#include "engine/console.h"
#include "engine/events.h"
#include "engine/post_flow.h"
#include "engine/post_state.h"
#include "include/board_setup.h"
#include "include/protocols/board_status.h"

namespace zentor {
namespace {

constexpr Guid kFailureCheckMilestone = "FEF8E123-4A35-404C-9495-DCCE763711EF"_guid;
constexpr efi::VariableName kCmosFailFlag{u"CMOSfailflag", "C89DC9C7-5105-472C-A743-B1621E142B41"_guid};

struct CmosFailFlag {
  uint8_t reserved;
  uint8_t failed;
};

constexpr uint8_t kSkipFailureNotice = 2;
constexpr uint8_t kStopForUser = 11;

void NotifyFailureState(BoardFailureStateProtocol& state, ByteSpan setup) {
  const efi::Stored<BootFlow> flow = ReadBootFlowVariable();
  if (!flow.found() || flow.value() != BootFlow::kFastBoot) return state.Notify(&state);
  if (ReadSetupByte(setup, SetupByte::kFastBoot) != 0 &&
      ReadSetupByte(setup, SetupByte::kFastBootAfterFailure) != kSkipFailureNotice) {
    state.Notify(&state);
  }
  state.lastBootFailed = 0;
}

bool NeedsPrompt(const BoardFailureStateProtocol& state, ByteSpan setup) {
  return state.lastBootFailed == 1 || state.settingsLost == 1 ||
         (ReadSetupByte(setup, SetupByte::kWaitOnError) == 1 &&
          ReadSetupByte(setup, SetupByte::kPostDelay) == kStopForUser);
}

void PromptForSetup(BoardFailurePromptProtocol& prompt) {
  RemoveLogoFromScreen();
  uint8_t enterSetup = 0;
  if (prompt.Prompt(&enterSetup) != BoardFailurePromptProtocol::kEnterSetup && enterSetup != 1) return;
  gEnterSetup = true;
  ClearBootFlow();
}

}  // namespace

void CheckBoardFailure() {
  efi::Stored<CmosFailFlag> cmos = efi::ReadStoredValue<CmosFailFlag>(kCmosFailFlag);
  SignalProtocolEvent(kFailureCheckMilestone);
  auto* state = efi::Locate<BoardFailureStateProtocol>();
  if (!state) return;

  const Bytes setup = ReadStoredBoardSetup();
  NotifyFailureState(*state, setup);
  auto* prompt = efi::Locate<BoardFailurePromptProtocol>();
  if (!prompt || Failed(prompt->Prepare(state))) return;
  if (NeedsPrompt(*state, setup)) PromptForSetup(*prompt);
  if (cmos.found() && cmos.value().failed == 1) {
    cmos.value().failed = 0;
    IgnoreError(efi::WriteValue(kCmosFailFlag, efi::kNvBsRt, cmos.value()));
  }
}

}  // namespace zentor
