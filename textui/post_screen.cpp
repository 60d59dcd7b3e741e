// The text POST screen: the logo in the top-left corner of the text area, and the POST messages below it.
#include "include/post_screen.h"

#include "efi/protocols/firmware_volume.h"
#include "efi/tables.h"
#include "engine/console.h"
#include "engine/hooks.h"
#include "engine/post_state.h"
#include "textui/logo.h"
#include "textui/post_messages.h"
#include "textui/screen_buffer.h"

namespace zentor {
namespace {

constexpr Guid kPostLogoFile = "63819805-67BB-46EF-AA8D-1524A19A01E4"_guid;

void MatchConsoleToBuffer(efi::SimpleTextOutput* console) {
  size_t columns = 0;
  size_t rows = 0;
  if (Failed(console->QueryMode(console, console->mode->mode, &columns, &rows))) {
    UseFallbackScreenSize();
  } else if (columns > gMaxCols && rows > gMaxRows) {
    SetTextModeForScreen();
  }
}

// Returns the number of text rows that the logo covers.
int DrawPostLogo() {
  Bytes file;
  if (!gGraphicsOutput || Failed(efi::ReadRawSection(kPostLogoFile, file))) return 0;
  const GraphicsSize screen = GetGraphicsResolution();
  const int64_t x = (int64_t{screen.width} - ScreenColumns() * kCellWidth) / 2;
  const int64_t y = (int64_t{screen.height} - ScreenRows() * kCellHeight) / 2;
  GraphicsSize logo;
  IgnoreError(DisplayLogoImage(file, ImagePosition::kLeftTop, x, y, ModeChange::kForbidden, &logo));
  ClearBgrtDisplayedStatus();
  return static_cast<int>((logo.height + kCellHeight - 1) / kCellHeight);
}

}  // namespace

void DrawPostScreen() {
  if (!gST->conOut) return;
  const bool pastPost = gPostStatus > PostStatus::kGraphicalSetup;
  if (!pastPost) gPostStatus = PostStatus::kPostScreen;
  SetConsoleScreenMode(efi::ScreenMode::kText);
  MatchConsoleToBuffer(gST->conOut);
  ClearConsole();
  if (pastPost) return ClearBgrtDisplayedStatus();
  SetPostMessageArea(DrawPostLogo());
  InvokeHook(HOOK_POST_SCREEN_REDRAWN);
}

}  // namespace zentor
