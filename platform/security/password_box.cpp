/*
 * Draws the password window on the text screen and reads one masked line in it, unless a UI
 * provider is connected, which then does the step in its place. OpenPasswordBox comes first, since
 * the place it returns is where ReadPasswordText and ShowPasswordMessage draw. Drawing goes into
 * the screen buffer, and FlushRows brings the changed rows out. Keys come from WaitForKey, which
 * polls, and typed characters stay in the caller's SecretText, while only stars reach the screen.
 */
#include "platform/security/password_box.h"

#include <algorithm>

#include "engine/console.h"
#include "engine/engine_service.h"
#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "engine/post_state.h"
#include "textui/text_drawing.h"

namespace zentor {
namespace {

constexpr uint8_t kWindowColors = kWhiteText | kBlueBackground;
constexpr uint8_t kInputColors = kBlueText | kLightGreyBackground;
constexpr size_t kPollPauseMicroseconds = 10'000;

// Blocks until a real key arrives. Failed reads and records that only report a changed shift state
// are passed over, with a stall of 10 ms between polls.
KeyActionRecord WaitForKey() {
  KeyActionRecord key;
  while (Failed(ReadKeyRecord(key)) || key.IsStateChangeOnly())
    IgnoreError(gBS->Stall(kPollPauseMicroseconds));
  return key;
}

void ResetKeyboard() {
  if (gST->conIn) IgnoreError(gST->conIn->Reset(gST->conIn, false));
}

void FlushRows(int first, int last) {
  MarkRowsDirty(first, last);
  FlushScreenBuffer();
}

void PrepareTextScreen() {
  if (gConsoleControl) IgnoreError(gConsoleControl->SetMode(gConsoleControl, efi::ScreenMode::kText));
  size_t columns = 0;
  size_t rows = 0;
  efi::SimpleTextOutput* output = gST->conOut;
  if (!output || Failed(output->QueryMode(output, output->mode->mode, &columns, &rows))) {
    UseFallbackScreenSize();
  } else if (columns != gMaxCols || rows != gMaxRows) {
    SetTextModeForScreen();
  }
  ClearGraphicsScreen();
  ForgetFlushedScreen();
  FlushScreenBuffer();
}

void ShowCursor(bool visible) {
  if (gST->conOut) IgnoreError(gST->conOut->EnableCursor(gST->conOut, visible));
}

void DrawInputLine(PasswordLine line, int typed, int width) {
  // The blanks go first: after a backspace the star of the removed character would otherwise stay.
  // With 5 characters in a width of 20, all 20 columns are cleared and 5 stars drawn.
  DrawRepeated(line.column, line.row, u' ', width, kInputColors);
  DrawRepeated(line.column, line.row, u'*', typed, kInputColors);
  FlushRows(line.row, line.row);
  if (gST->conOut) {
    // A full line keeps the cursor on its last column: for 20 characters in a width of 20 the
    // offset is 19.
    IgnoreError(
        gST->conOut->SetCursorPosition(gST->conOut, line.column + std::min(typed, width - 1), line.row));
  }
  ShowCursor(true);
}

Status EditInputLine(std::u16string& text, size_t maxLength, PasswordLine line) {
  while (true) {
    DrawInputLine(line, static_cast<int>(text.size()), static_cast<int>(maxLength));
    const KeyActionRecord key = WaitForKey();
    if (key.character == u'\r') return EFI_SUCCESS;
    if (key.character == 0 && key.Is(efi::ScanCode::kEscape)) return EFI_ABORTED;

    if (key.character == 0 && key.Is(efi::ScanCode::kNone)) {
      InvokeHook(HOOK_INVALID_INPUT);
    } else if (key.character == u'\b' && !text.empty()) {
      // On an empty text a backspace falls through to the range check below, which refuses it.
      text.pop_back();
    } else if (key.character >= u' ' && key.character <= u'~' && text.size() < maxLength) {
      text.push_back(key.character);
    }
  }
}

}  // namespace

PasswordLine OpenPasswordBox(uint16_t titleId, int width) {
  if (auto* provider = ConnectUiProvider()) {
    uint64_t column = 0;
    uint64_t row = 0;
    provider->OpenPasswordBox(titleId, width, &column, &row);
    return {static_cast<int>(column), static_cast<int>(row)};
  }
  PrepareTextScreen();

  const std::u16string title = titleId == kNoHiiString ? u"" : GetHiiString(kOwnHiiHandle, titleId);
  const int wanted = std::max(width + 4, title.empty() ? 0 : static_cast<int>(GetTextColumns(title)) + 6);
  const int widest = ScreenColumns() - 2;
  // Rounds up. With 80 columns widest is 78, so a wanted width of 100 gives (100 + 77) / 78 = 2
  // title lines and a box 78 wide and 6 high.
  const int titleLines = (wanted + widest - 1) / widest;
  const int boxWidth = std::min(wanted, widest);
  const int boxHeight = titleLines + 4;
  const int top = (ScreenRows() - 5) / 2;
  const int left = (ScreenColumns() - boxWidth - 2) / 2;

  DrawWindow(left, top, boxWidth, boxHeight, kWindowColors, /*frame=*/true, /*shadow=*/false);
  DrawMultiLineString(left + 2, top, boxWidth - 3, titleLines, title, kWindowColors);
  FlushRows(top, top + boxHeight - 1);
  return {(ScreenColumns() - boxWidth) / 2 + 1, top + titleLines + 1};
}

void ShowPasswordMessage(int width, StringId message, PasswordLine line, MessageWait wait) {
  if (auto* provider = ConnectUiProvider()) {
    return provider->ShowPasswordMessage(width, static_cast<uint16_t>(message), line.column, line.row,
                                         wait == MessageWait::kForEnter);
  }
  DrawRepeated(line.column, line.row, u' ', width, kWindowColors);
  const int drawn = DrawString(line.column, line.row, GetHiiString(message), kWindowColors);
  FlushRows(line.row, line.row);
  if (wait == MessageWait::kNone) return;

  while (WaitForKey().character != u'\r') {
  }
  DrawRepeated(line.column, line.row, u' ', drawn, kWindowColors);
  FlushRows(line.row, line.row);
}

Status ReadPasswordText(SecretText& typed, size_t maxLength, PasswordLine line) {
  // All the room is taken first, so that growing leaves no copy behind.
  Wipe(typed.text);
  typed.text.assign(maxLength, u'\0');
  Status status = EFI_SUCCESS;
  if (auto* provider = ConnectUiProvider()) {
    status = provider->ReadPasswordText(typed.text.data(), maxLength, line.column, line.row, nullptr);
    // A text that fills the buffer has no terminator; find then gives npos and the length stays
    // maxLength.
    typed.text.resize(std::min(maxLength, typed.text.find(u'\0')));
  } else {
    // Clearing keeps the capacity, and EditInputLine stops at maxLength, so no push_back moves the
    // text to new memory.
    typed.text.clear();
    status = EditInputLine(typed.text, maxLength, line);
    ShowCursor(false);
    ResetKeyboard();
  }
  if (Failed(status)) Wipe(typed.text);
  return status;
}

int MessageColumns(StringId message) { return static_cast<int>(GetTextColumns(GetHiiString(message))); }

void DrainKeysBeforePrompt() {
  // The hook runs first, as the reset throws away whatever still waits.
  PollPostKeysHook();
  ResetKeyboard();
}

void HaltForWrongPassword() {
  while (true) WaitForKey();
}

}  // namespace zentor
