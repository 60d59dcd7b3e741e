// The entries of the post-manager protocol, but for the handshake, and the state that they share.
#include <algorithm>

#include "base/bytes.h"
#include "base/text.h"
#include "engine/console.h"
#include "engine/engine_service.h"
#include "engine/hii_strings.h"
#include "engine/post_flow.h"
#include "engine/post_state.h"
#include "include/text_screen.h"

namespace zentor {

PostStatus gPostStatus = PostStatus::kStarted;
bool gPostMessagesEnabled = true;
uint8_t gPostMessageAttribute = 0;
bool gQuietBoot = false;
BootFlow gBootFlowValue = BootFlow::kNormal;
bool gEnterSetup = false;
bool gStayInSetup = false;
bool gSetupRunning = false;

namespace {

constexpr uint64_t kSameLineMode = 1;
constexpr efi::BltPixel kBlack = {};
constexpr efi::BltPixel kLightGrey = {.blue = 192, .green = 192, .red = 192, .reserved = 0};

// What the progress-bar entries answer when they did the work themselves; callers are used to it.
constexpr Status kNoProvider = EFI_NOT_FOUND;

Status PrintWhenEnabled(const char16_t* text, PostMessageMode mode) {
  if (!gPostMessagesEnabled) return EFI_UNSUPPORTED;
  return gST->conOut ? PrintPostMessage(TextOrEmpty(text), mode) : EFI_NOT_READY;
}

Status EFIAPI PostMgrDisplayPostMessage(const char16_t* text) {
  return PrintWhenEnabled(text, PostMessageMode::kEndLine);
}

Status EFIAPI PostMgrDisplayPostMessageEx(const char16_t* text, uint64_t mode) {
  return mode == kSameLineMode ? PrintWhenEnabled(text, PostMessageMode::kSameLine) : EFI_UNSUPPORTED;
}

Status EFIAPI PostMgrDisplayQuietBootMessage(const char16_t* text, int64_t x, int64_t y,
                                             ImagePosition position, efi::BltPixel foreground,
                                             efi::BltPixel background) {
  if (!gST->conOut) return EFI_NOT_READY;
  LocateConsoleGraphicsOutput();
  if (Failed(LocateHiiProtocols()) || GetGraphicsResolution().empty() || !gQuietBoot) return EFI_UNSUPPORTED;
  if (TextOrEmpty(text).empty()) return EFI_SUCCESS;

  TextImage image;
  if (const Status status = RenderHiiStringImage(text, foreground, background, image); Failed(status))
    return status;
  const GraphicsSize size{static_cast<uint32_t>(image.width), static_cast<uint32_t>(image.height)};
  DrawImageAtPosition(image.pixels.data(), position, size, x, y);
  return EFI_SUCCESS;
}

Status EFIAPI PostMgrShowInfoBox(const char16_t* title, const char16_t* message, MsgBoxType type,
                                 uint8_t* selection) {
  if (!gST->conOut) return EFI_NOT_READY;
  if (auto* provider = ConnectUiProvider()) return provider->ShowInfoBox(title, message, type, selection);
  if (gPostStatus != PostStatus::kPostScreen) return ShowInfoBox(title, message, type, selection);

  const PixelBuffer screen = ReadGraphicsScreen();
  const Status status = ShowInfoBox(title, message, type, selection);
  WriteGraphicsScreen(screen);
  return status;
}

Status EFIAPI PostMgrSwitchToPostScreen() {
  if (!gPostMessagesEnabled || !gQuietBoot) return EFI_UNSUPPORTED;
  LocateConsoleGraphicsOutput();
  if (!gGraphicsOutput) return EFI_UNSUPPORTED;
  gQuietBoot = false;
  RemoveLogoFromScreen();
  MarkAllRowsDirty();
  FlushScreenBuffer();
  DrawPostScreen();
  return EFI_SUCCESS;
}

Status EFIAPI PostMgrSetCursorPosition(uint64_t column, uint64_t row) {
  if (column >= gMaxCols || row >= gMaxRows) return EFI_UNSUPPORTED;
  gPostMessageArea.nextColumn = static_cast<int>(column);
  gPostMessageArea.nextRow = static_cast<int>(row);
  return EFI_SUCCESS;
}

Status EFIAPI PostMgrGetCursorPosition(uint64_t* column, uint64_t* row) {
  if (!column || !row) return EFI_INVALID_PARAMETER;
  *column = std::min<uint64_t>(gPostMessageArea.nextColumn, gMaxCols - 1);
  *row = std::min<uint64_t>(gPostMessageArea.nextRow, gMaxRows - 1);
  return EFI_SUCCESS;
}

Status EFIAPI PostMgrInitProgressBar(uint64_t x, uint64_t y, uint64_t width, uint64_t height,
                                     uint64_t steps) {
  if (auto* provider = ConnectUiProvider()) return provider->InitProgressBar(x, y, width, height, steps);
  if (steps == 0) return EFI_INVALID_PARAMETER;
  const uint64_t step = width / steps;
  gProgressBar = {.x = x,
                  .y = y,
                  .width = steps * step,
                  .height = height,
                  .background = kBlack,
                  .border = kLightGrey,
                  .bar = kLightGrey,
                  .step = step,
                  .active = true};
  return kNoProvider;
}

Status EFIAPI PostMgrAdvanceProgressBar() {
  if (auto* provider = ConnectUiProvider()) return provider->AdvanceProgressBar();
  if (!gProgressBar.active) return EFI_UNSUPPORTED;
  UpdateProgressBar();
  return kNoProvider;
}

uint32_t EFIAPI PostMgrGetPostStatus() { return static_cast<uint32_t>(gPostStatus); }

Status EFIAPI PostMgrSetPostMessageAttribute(uint8_t attribute) {
  gPostMessageAttribute = attribute;
  return EFI_SUCCESS;
}

Status EFIAPI PostMgrGetPostMessageAttribute(uint8_t* attribute) {
  if (!attribute) return EFI_INVALID_PARAMETER;
  *attribute = gPostMessageAttribute;
  return EFI_SUCCESS;
}

// A box entry: the provider's when there is one, else the text-mode box.
template <auto kProviderEntry, auto kTextModeBox, typename... Arguments>
Status EFIAPI ShowBox(Arguments... arguments) {
  if (!gST->conOut) return EFI_NOT_READY;
  if (auto* provider = ConnectUiProvider()) return (provider->*kProviderEntry)(arguments...);
  return kTextModeBox(arguments...);
}

// The four entries that differ in nothing but their box.
constexpr decltype(PostManagerProtocol::ShowTimedMessageBox) PostMgrShowTimedMessageBox =
    ShowBox<&UiProviderProtocol::ShowTimedMessageBox, ShowTimedMessageBox>;
constexpr decltype(PostManagerProtocol::ShowMessageBox) PostMgrShowMessageBox =
    ShowBox<&UiProviderProtocol::ShowMessageBox, ShowMessageBox>;
constexpr decltype(PostManagerProtocol::ShowProgressBox) PostMgrShowProgressBox =
    ShowBox<&UiProviderProtocol::ShowProgressBox, ShowProgressBox>;
constexpr decltype(PostManagerProtocol::ShowTextEntryBox) PostMgrShowTextEntryBox =
    ShowBox<&UiProviderProtocol::ShowTextEntryBox, ShowTextEntryBox>;

Status EFIAPI PostMgrShowSelectionList(efi::HiiHandle handle, uint16_t titleId, uint16_t helpId,
                                       SelectionListItem* items, uint16_t count, uint16_t* selected) {
  if (gPostStatus < PostStatus::kBootListsBuilt) return EFI_NOT_READY;
  return ShowBox<&UiProviderProtocol::ShowSelectionList, ShowSelectionList>(handle, titleId, helpId, items,
                                                                            count, selected);
}

}  // namespace

PostManagerProtocol gPostManager = {
    .Handshake = PostMgrHandshake,
    .DisplayPostMessage = PostMgrDisplayPostMessage,
    .DisplayPostMessageEx = PostMgrDisplayPostMessageEx,
    .DisplayQuietBootMessage = PostMgrDisplayQuietBootMessage,
    .ShowInfoBox = PostMgrShowInfoBox,
    .SwitchToPostScreen = PostMgrSwitchToPostScreen,
    .SetCursorPosition = PostMgrSetCursorPosition,
    .GetCursorPosition = PostMgrGetCursorPosition,
    .InitProgressBar = PostMgrInitProgressBar,
    .AdvanceProgressBar = PostMgrAdvanceProgressBar,
    .GetPostStatus = PostMgrGetPostStatus,
    .ShowTimedMessageBox = PostMgrShowTimedMessageBox,
    .SetPostMessageAttribute = PostMgrSetPostMessageAttribute,
    .ShowSelectionList = PostMgrShowSelectionList,
    .ShowMessageBox = PostMgrShowMessageBox,
    .ShowProgressBox = PostMgrShowProgressBox,
    .GetPostMessageAttribute = PostMgrGetPostMessageAttribute,
    .ShowTextEntryBox = PostMgrShowTextEntryBox,
    .rows = 31,
    .columns = 100,
};

}  // namespace zentor
