#include "engine/console.h"

#include <algorithm>

#include "efi/device_path.h"
#include "efi/event.h"
#include "efi/handles.h"
#include "engine/hooks.h"
#include "engine/post_keys.h"
#include "engine/post_state.h"
#include "include/boot_manager.h"
#include "include/languages.h"
#include "include/passwords.h"
#include "include/text_screen.h"

namespace zentor {

efi::GraphicsOutput* gGraphicsOutput = nullptr;
efi::ConsoleControl* gConsoleControl = nullptr;

namespace {

constexpr uint64_t kFallbackRows = 24;
constexpr uint64_t kFallbackColumns = 80;

// One of the protocols that make up the console.
struct ConsoleNotifyRecord {
  Guid protocol;
  // Takes note of a handle that carries the protocol; false when it does not count.
  bool (*accept)(efi::Handle handle);
  efi::Event event{};
  void* registration = nullptr;
  bool arrived = false;
};

// A graphics output without a device path is a virtual one.
bool AcceptGraphicsOutput(efi::Handle handle) {
  if (!efi::HasProtocol(handle, efi::DevicePathNode::kGuid)) return false;
  gGraphicsOutput = efi::Open<efi::GraphicsOutput>(handle);
  return true;
}

bool AcceptConsoleControl(efi::Handle handle) {
  gConsoleControl = efi::Open<efi::ConsoleControl>(handle);
  return true;
}

bool AcceptTextInput(efi::Handle) {
  if (!gST->conIn) return false;
  // Where one handle serves both directions, it is the one that carries the key protocols.
  if (gST->consoleInHandle != gST->consoleOutHandle &&
      efi::Open<efi::SimpleTextInput>(gST->consoleOutHandle)) {
    gST->consoleInHandle = gST->consoleOutHandle;
    efi::UpdateChecksum(gST->header);
  }
  return true;
}

ConsoleNotifyRecord gGraphics{efi::GraphicsOutput::kGuid, AcceptGraphicsOutput};
ConsoleNotifyRecord gControl{efi::ConsoleControl::kGuid, AcceptConsoleControl};
ConsoleNotifyRecord gTextInput{efi::SimpleTextInput::kGuid, AcceptTextInput};
ConsoleNotifyRecord gTextOutput{efi::SimpleTextOutput::kGuid, [](efi::Handle) { return true; }};
constexpr ConsoleNotifyRecord* kConsoleNotifyList[] = {&gGraphics, &gControl, &gTextInput, &gTextOutput};

efi::Event gGraphicsArrival;
bool gConsoleReadyDone = false;

void FitScreenToTextMode(efi::SimpleTextOutput& output) {
  size_t columns = 0;
  size_t rows = 0;
  if (Failed(output.QueryMode(&output, output.mode->mode, &columns, &rows))) {
    gMaxRows = kFallbackRows;
    gMaxCols = kFallbackColumns;
  } else if (gMaxRows > rows && gMaxCols > columns) {
    ShrinkScreenBufferColumns(static_cast<int>(columns));
    gMaxRows = rows;
    gMaxCols = columns;
  } else if (rows > gMaxRows && columns > gMaxCols && !gQuietBoot) {
    SetTextModeForScreen();
  }
}

void ShowQuietBootScreen() {
  gPostStatus = PostStatus::kQuietBootScreen;
  if (gConsoleControl) IgnoreError(gConsoleControl->SetMode(gConsoleControl, efi::ScreenMode::kGraphics));
  InvokeHook(HOOK_QUIET_BOOT_SCREEN, ShowPostHotKeyHint);
  gProgressBar.screenReady = true;
  if (gProgressBar.active) IgnoreError(gPostManager.AdvanceProgressBar());
}

void PrepareConsoleAtArrival() {
  gConsoleReadyDone = true;
  LoadPlatformLanguages();
  // The text screen, when the setting cannot be read, shows what POST has to say.
  const auto setup = ReadEngineSetupData();
  gQuietBoot = setup && setup->displayMode != 0;
  if (gST->conOut) FitScreenToTextMode(*gST->conOut);
  RunPostSecurityHook();

  const bool showsLogo = gQuietBoot && gGraphics.arrived;
  if (showsLogo) ShowQuietBootScreen();
  if (gST->conOut) {
    if (!showsLogo) {
      RemoveLogoFromScreen();
      DrawPostScreen();
    }
    InvokeHook(HOOK_POST_SCREEN_SHOWN);
  }
  // Before the first key check, which may run at once.
  LoadBootHotKeys();
  StartPostKeyTimer();
  if (gGraphics.arrived) LocateConsoleGraphicsOutput();
}

efi::Handle NextArrival(const ConsoleNotifyRecord& piece) {
  efi::Handle handle = nullptr;
  size_t size = sizeof handle;
  const Status status =
      gBS->LocateHandle(efi::SearchType::kByRegisterNotify, nullptr, piece.registration, &size, &handle);
  return Failed(status) ? nullptr : handle;
}

void EFIAPI OnConsoleProtocolArrived(efi::EventHandle, void* context) {
  if (gPostStatus >= PostStatus::kSetup) return;
  auto& piece = *static_cast<ConsoleNotifyRecord*>(context);
  while (const efi::Handle handle = NextArrival(piece)) piece.arrived |= piece.accept(handle);

  const bool complete = std::all_of(std::begin(kConsoleNotifyList), std::end(kConsoleNotifyList),
                                    [](const ConsoleNotifyRecord* each) { return each->arrived; });
  if (complete && gST->conIn) EnsureConsolePrepared();
}

void EFIAPI OnGraphicsOutputArrived(efi::EventHandle, void*) { LocateConsoleGraphicsOutput(); }

}  // namespace

// Each event is signalled once, so that protocols which are there already are seen.
Status RegisterConsoleNotifications() {
  for (ConsoleNotifyRecord* piece : kConsoleNotifyList) {
    piece->event = efi::Event::OnProtocol(piece->protocol, TPL_CALLBACK, OnConsoleProtocolArrived, piece,
                                          &piece->registration);
    piece->event.Signal();
  }
  gGraphicsArrival =
      efi::Event::OnProtocol(efi::GraphicsOutput::kGuid, TPL_CALLBACK, OnGraphicsOutputArrived);
  gGraphicsArrival.Signal();
  return gGraphicsArrival ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

void UnregisterConsoleNotifications() {
  for (ConsoleNotifyRecord* piece : kConsoleNotifyList) piece->event.Close();
  gGraphicsArrival.Close();
  ClosePostTimer();
}

void EnsureConsolePrepared() {
  if (!gConsoleReadyDone) PrepareConsoleAtArrival();
}

void RemoveLogoFromScreen() {
  ClearGraphicsScreen();
  ClearBgrtDisplayedStatus();
}

}  // namespace zentor
