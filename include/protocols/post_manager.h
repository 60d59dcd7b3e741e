// The protocol through which the platform's boot manager hands POST over to this driver, and through
// which other drivers print POST messages and show boxes.
#pragma once

#include <cstdint>

#include "efi/protocols/graphics_output.h"
#include "efi/types.h"
#include "include/post_boxes.h"
#include "include/post_screen.h"

namespace zentor {

enum class PostStatus : uint64_t {
  kStarted = 0,
  kPostScreen = 1,
  kQuietBootScreen = 2,
  kBootListsBuilt = 3,
  kSetup = 4,
  kGraphicalSetup = 5,
  kBootMenuKey = 6,  // Setup was entered through the boot-menu key and opens with that menu.
  kBooting = 7,
};

// The entries that an outside UI provider can take over.
using InfoBoxEntry = efi::Status(EFIAPI*)(const char16_t* title, const char16_t* message, MsgBoxType type,
                                          uint8_t* selection);
using InitProgressBarEntry = efi::Status(EFIAPI*)(uint64_t x, uint64_t y, uint64_t width, uint64_t height,
                                                  uint64_t steps);
using AdvanceProgressBarEntry = efi::Status(EFIAPI*)();
using TimedMessageBoxEntry = efi::Status(EFIAPI*)(const char16_t* title, const char16_t* message,
                                                  uint64_t seconds, efi::EventHandle* event);
using SelectionListEntry = efi::Status(EFIAPI*)(efi::HiiHandle handle, uint16_t titleId, uint16_t helpId,
                                                SelectionListItem* items, uint16_t count, uint16_t* selected);
using MessageBoxEntry = efi::Status(EFIAPI*)(const char16_t* title, const char16_t* message,
                                             const char16_t* text, uint16_t style, MsgBoxType type,
                                             const uint16_t* buttonIds, uint16_t buttonCount,
                                             const BoxHotKey* hotKeys, uint16_t hotKeyCount,
                                             uint8_t* selection, BoxHotKey* key);
using ProgressBoxEntry = efi::Status(EFIAPI*)(ProgressBoxMode mode, const char16_t* title,
                                              const char16_t* message, const char16_t* text, uint64_t percent,
                                              void** box, BoxHotKey* key);
using TextEntryBoxEntry = efi::Status(EFIAPI*)(efi::HiiHandle handle, uint16_t titleId, TextEntryItem* items,
                                               uint16_t count, TextEntryFilter filter);

struct PostManagerProtocol {
  static constexpr efi::Guid kGuid = "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid;

  efi::Status(EFIAPI* Handshake)();
  efi::Status(EFIAPI* DisplayPostMessage)(const char16_t* text);
  efi::Status(EFIAPI* DisplayPostMessageEx)(const char16_t* text, uint64_t mode);
  efi::Status(EFIAPI* DisplayQuietBootMessage)(const char16_t* text, int64_t x, int64_t y,
                                               ImagePosition position, efi::BltPixel foreground,
                                               efi::BltPixel background);
  InfoBoxEntry ShowInfoBox;
  efi::Status(EFIAPI* SwitchToPostScreen)();
  efi::Status(EFIAPI* SetCursorPosition)(uint64_t column, uint64_t row);
  efi::Status(EFIAPI* GetCursorPosition)(uint64_t* column, uint64_t* row);
  InitProgressBarEntry InitProgressBar;
  AdvanceProgressBarEntry AdvanceProgressBar;
  uint32_t(EFIAPI* GetPostStatus)();
  TimedMessageBoxEntry ShowTimedMessageBox;
  efi::Status(EFIAPI* SetPostMessageAttribute)(uint8_t attribute);
  SelectionListEntry ShowSelectionList;
  MessageBoxEntry ShowMessageBox;
  ProgressBoxEntry ShowProgressBox;
  efi::Status(EFIAPI* GetPostMessageAttribute)(uint8_t* attribute);
  TextEntryBoxEntry ShowTextEntryBox;
  uint64_t rows;
  uint64_t columns;
};
static_assert(sizeof(PostManagerProtocol) == 20 * 8);

}  // namespace zentor
