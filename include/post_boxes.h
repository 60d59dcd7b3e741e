// The text-mode boxes behind the post manager's entries, and the records that other drivers pass to them.
// The functions take the entries' arguments unchanged, so pointers may be null and are checked here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "efi/types.h"

namespace zentor {

struct ActionData;
struct MessageRecord;
class PopupListBox;

// The low nibble picks the buttons, the high nibble the justification of the message (0 centred).
enum class MsgBoxType : uint8_t {
  kNone = 0,
  kOk = 1,
  kOkCancel = 2,
  kYesNo = 3,
  kCustom = 4,
  kProgress = 5,
  kOkLeftJustified = 0x11,
};

// What a box reports when it could not be shown. Otherwise it reports the index of a button; Esc counts as 1.
inline constexpr uint8_t kNoSelection = 0xFF;

// A message box's style picks its colours; any other value is white on blue.
inline constexpr uint16_t kMsgBoxStyleNormal = 0;
inline constexpr uint16_t kMsgBoxStyleNote = 1;
inline constexpr uint16_t kMsgBoxStyleSuccess = 3;
inline constexpr uint16_t kMsgBoxStyleWarning = 4;
inline constexpr uint16_t kMsgBoxStyleError = 5;
inline constexpr uint16_t kMsgBoxStyleDisabled = 6;
inline constexpr uint16_t kMsgBoxStyleLight = 7;
inline constexpr uint16_t kMsgBoxClearScreen = 0x1000;  // a flag beside the style

struct BoxHotKey {
  uint16_t scanCode;
  char16_t character;
  uint32_t shiftState;

  bool operator==(const BoxHotKey&) const = default;
};
static_assert(sizeof(BoxHotKey) == 8);

enum class SelectionItemState : uint8_t {
  kNormal = 0,
  kNotSelectable = 1,
  kHotKeyOnly = 2,  // not listed, but its hot key chooses it
  kExitKey = 3,     // not listed; its hot key cancels the list, and Esc no longer does
};

// String ids with a meaning of their own in a selection list.
inline constexpr uint16_t kSeparatorItemId = 0;
inline constexpr uint16_t kHiddenItemId = 1;

using SelectionItemCallback = efi::Status(EFIAPI*)(void* context, PopupListBox* list, uint16_t* index,
                                                   ActionData* action);

struct SelectionListItem {
  uint16_t stringId;
  BoxHotKey hotKey;
  SelectionItemCallback callback;  // null: choosing the item ends the list
  void* context;
  SelectionItemState state;
};
static_assert(sizeof(SelectionListItem) == 40 && offsetof(SelectionListItem, state) == 32);

// Any other value accepts every character.
enum class TextEntryKind : uint8_t {
  kAny = 0,
  kDigits = 1,
  kLetters = 2,
  kLettersAndDigits = 3,
  kFiltered = 4
};

struct TextEntryItem {
  uint16_t labelId;
  uint8_t maxLength;
  TextEntryKind kind;
  uint8_t masked;
  char16_t* text;  // room for maxLength characters and a terminator; the initial text in, the result out
};
static_assert(sizeof(TextEntryItem) == 16);

// Non-zero accepts the character.
using TextEntryFilter = uint8_t(EFIAPI*)(uint16_t field, char16_t character, const char16_t* text);

enum class ProgressBoxMode : uint8_t { kOpen = 1, kUpdate = 2, kClose = 3 };

efi::Status ShowMessageBox(const char16_t* title, const char16_t* message, const char16_t* text,
                           uint16_t style, MsgBoxType type, const uint16_t* buttonIds, uint16_t buttonCount,
                           const BoxHotKey* hotKeys, uint16_t hotKeyCount, uint8_t* selection,
                           BoxHotKey* key);

efi::Status ShowInfoBox(const char16_t* title, const char16_t* message, MsgBoxType type, uint8_t* selection);

// Returns at once. The box stays for `seconds`, or until it is replaced when that is 0.
efi::Status ShowTimedMessageBox(const char16_t* title, const char16_t* message, size_t seconds,
                                efi::EventHandle* timer);

// Takes the timed box down, if one is up, and stops its timer.
void CloseTimedMessageBox();

efi::Status ShowProgressBox(ProgressBoxMode mode, const char16_t* title, const char16_t* message,
                            const char16_t* text, size_t percent, void** box, BoxHotKey* key);

// A null `strings` means our own package. EFI_ABORTED when the user cancels.
efi::Status ShowSelectionList(efi::HiiHandle strings, uint16_t titleId, uint16_t helpId,
                              SelectionListItem* items, uint16_t count, uint16_t* selected);

efi::Status ShowTextEntryBox(efi::HiiHandle strings, uint16_t titleId, TextEntryItem* items, uint16_t count,
                             TextEntryFilter filter);

// Shows one of the engine's own messages and returns the index of the chosen button, or kNoSelection.
uint8_t ShowMessageBoxById(const MessageRecord& record, MsgBoxType type);

}  // namespace zentor
