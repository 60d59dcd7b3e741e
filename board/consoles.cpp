/*
 * Adds to the firmware's consoles: a console control protocol that remembers a screen mode, an
 * extended key protocol that delivers queued keys ahead of the keyboard's, and a QueryMode that
 * refuses modes 1024 wide but less than 768 high. The callbacks find their data in this file's
 * globals, which the install functions fill. The graphics outputs are changed in place, so whoever
 * uses one of them gets the filter.
 */
#include "board/consoles.h"

#include "base/format.h"
#include "board/board.h"
#include "efi/handles.h"
#include "efi/protocols/console.h"
#include "efi/protocols/graphics_output.h"
#include "include/protocols/extended_key.h"

namespace board {
namespace {

using efi::ConsoleControl;
using efi::GraphicsOutput;
using efi::Status;
using zentor::ExtendedKeyProtocol;

efi::ScreenMode gScreenMode = efi::ScreenMode::kText;

Status EFIAPI GetScreenMode(ConsoleControl*, efi::ScreenMode* mode, efi::Boolean* graphicsExists,
                            efi::Boolean* inputLocked) {
  // A caller may pass null for whatever it does not want to know.
  if (mode) *mode = gScreenMode;
  if (graphicsExists) *graphicsExists = efi::Locate<GraphicsOutput>() != nullptr;
  if (inputLocked) *inputLocked = false;
  return EFI_SUCCESS;
}

Status EFIAPI SetScreenMode(ConsoleControl*, efi::ScreenMode mode) {
  // Only remembered for GetScreenMode; the display itself is not touched.
  gScreenMode = mode;
  return EFI_SUCCESS;
}

Status EFIAPI LogEvent(ConsoleControl*, const char16_t* name) {
  Log(zentor::Format("board: event %s", name));
  return EFI_SUCCESS;
}

ConsoleControl gConsoleControl{GetScreenMode, SetScreenMode, LogEvent};

// Set before the extended key protocol is installed, so ResetKeys and ReadKey can use it without a
// test.
efi::SimpleTextInputEx* gKeyboard = nullptr;
std::vector<zentor::KeyActionRecord> gQueuedKeys;

Status EFIAPI ResetKeys(ExtendedKeyProtocol*, bool extendedVerification) {
  return gKeyboard->Reset(gKeyboard, extendedVerification);
}

Status EFIAPI ReadKey(ExtendedKeyProtocol*, zentor::KeyActionRecord* record) {
  // Queued keys come out in the order they were put in, and the keyboard is asked only when none
  // is left.
  if (!gQueuedKeys.empty()) {
    *record = gQueuedKeys.front();
    gQueuedKeys.erase(gQueuedKeys.begin());
    return EFI_SUCCESS;
  }
  efi::KeyData data{};
  const Status status = gKeyboard->ReadKeyStrokeEx(gKeyboard, &data);
  // Also the way out when no key is waiting, which UEFI reports as EFI_NOT_READY; the record is
  // then left alone.
  if (Failed(status)) return status;
  *record = {.scanCode = static_cast<uint16_t>(data.key.scanCode),
             .character = data.key.character,
             .shiftState = data.shiftState,
             .toggleState = data.toggleState};
  return status;
}

ExtendedKeyProtocol gExtendedKeys{ResetKeys, ReadKey};

// The firmware's own instances, as they were before their QueryMode was replaced.
std::vector<std::pair<GraphicsOutput*, GraphicsOutput>> gOriginalOutputs;

// Finds the saved copy by the instance's address and calls the firmware's function through it;
// calling through the instance itself would lead back here.
Status EFIAPI QueryModeOfFullHeight(GraphicsOutput* self, uint32_t mode, size_t* size,
                                    efi::GraphicsModeInfo** info) {
  Status status = EFI_INVALID_PARAMETER;
  for (const auto& [output, original] : gOriginalOutputs) {
    if (output == self) status = original.QueryMode(self, mode, size, info);
  }
  // The details are looked at only after a success. 1024 by 600 is refused, while 1024 by 768 and
  // 800 by 600 pass.
  if (Failed(status) || (*info)->width != 1024 || (*info)->height >= 768) return status;
  // QueryMode leaves it to its caller to free this buffer, but a caller that is told of an error
  // will not do so.
  IgnoreError(gBS->FreePool(*info));
  *info = nullptr;
  return EFI_UNSUPPORTED;
}

}  // namespace

void InstallConsoleControl() { IgnoreError(efi::Install(gConsoleControl)); }

void InstallExtendedKeys() {
  gKeyboard = efi::Open<efi::SimpleTextInputEx>(gST->consoleInHandle);
  if (!gKeyboard) return;
  // The keyboard's own event, so a wait on either protocol ends with the same keystroke.
  gExtendedKeys.waitForKey = gKeyboard->waitForKeyEx;
  IgnoreError(efi::Install(gST->consoleInHandle, gExtendedKeys));
}

void QueueKey(const zentor::KeyActionRecord& key) { gQueuedKeys.push_back(key); }

void HideShortScreenModes() {
  for (const efi::Handle handle : efi::HandlesWith<GraphicsOutput>()) {
    auto* output = efi::Open<GraphicsOutput>(handle);
    // Replacing it twice would save this function as the original, and it would then call itself
    // without end.
    if (output->QueryMode == QueryModeOfFullHeight) continue;
    // The copy has to be made before the next line overwrites the pointer in it.
    gOriginalOutputs.emplace_back(output, *output);
    output->QueryMode = QueryModeOfFullHeight;
  }
}

}  // namespace board
