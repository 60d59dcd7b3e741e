#include "engine/key_map.h"

#include "base/bytes.h"
#include "base/text.h"
#include "efi/handles.h"
#include "include/protocols/extended_key.h"

namespace zentor {
namespace {

using efi::ScanCode;

struct KeyMapRow {
  KeyAction action;
  char16_t character = 0;
  ScanCode scanCode = ScanCode::kNone;
  uint32_t shiftState = 0;
};

constexpr KeyMapRow kEngineKeyMap[] = {
    {.action = KEY_ACTION_ENTER, .character = u'\r'},
    {.action = KEY_ACTION_TAB, .character = u'\t'},
    {.action = KEY_ACTION_SHIFT_TAB, .character = u'\t', .shiftState = kEitherShift},
    {.action = KEY_ACTION_BACKSPACE, .character = u'\b'},
    {.action = KEY_ACTION_MINUS, .character = u'-'},
    {.action = KEY_ACTION_SPACE, .character = u' '},
    {.action = KEY_ACTION_PLUS, .character = u'+'},
    {.action = KEY_ACTION_LEFT, .scanCode = ScanCode::kLeft},
    {.action = KEY_ACTION_RIGHT, .scanCode = ScanCode::kRight},
    {.action = KEY_ACTION_UP, .scanCode = ScanCode::kUp},
    {.action = KEY_ACTION_DOWN, .scanCode = ScanCode::kDown},
    {.action = KEY_ACTION_ESC, .scanCode = ScanCode::kEscape},
    {.action = KEY_ACTION_PAGE_UP, .scanCode = ScanCode::kPageUp},
    {.action = KEY_ACTION_PAGE_DOWN, .scanCode = ScanCode::kPageDown},
    {.action = KEY_ACTION_LETTER_K, .character = u'k'},
    {.action = KEY_ACTION_LETTER_M, .character = u'm'},
    {.action = KEY_ACTION_HOME, .scanCode = ScanCode::kHome},
    {.action = KEY_ACTION_END, .scanCode = ScanCode::kEnd},
};

Status ReadStandardKey(efi::KeyData& data) {
  if (auto* extended = efi::Open<efi::SimpleTextInputEx>(gST->consoleInHandle)) {
    return extended->ReadKeyStrokeEx(extended, &data);
  }
  return gST->conIn ? gST->conIn->ReadKeyStroke(gST->conIn, &data.key) : EFI_NOT_READY;
}

}  // namespace

Status ReadKeyRecord(KeyActionRecord& key) {
  key = {};
  if (auto* extended = efi::Open<ExtendedKeyProtocol>(gST->consoleInHandle))
    return extended->ReadKey(extended, &key);

  efi::KeyData data{};
  if (const Status status = ReadStandardKey(data); Failed(status)) return status;
  key.scanCode = static_cast<uint16_t>(data.key.scanCode);
  key.character = data.key.character;
  key.shiftState = data.shiftState;
  key.toggleState = data.toggleState;
  return EFI_SUCCESS;
}

void DropQueuedKeys() {
  // A keyboard that never runs dry cannot keep the question from being asked.
  constexpr int kMostDropped = 256;
  KeyActionRecord dropped;
  for (int count = 0; count < kMostDropped && Succeeded(ReadKeyRecord(dropped)); ++count) continue;
}

bool MatchShiftState(uint32_t actual, uint32_t wanted) {
  actual &= ~efi::kShiftStateValid;
  wanted &= ~efi::kShiftStateValid;
  for (uint32_t pair : {kEitherShift, kEitherControl, kEitherAlt, kEitherLogo}) {
    if ((wanted & pair) == pair && (actual & pair)) actual |= pair;
  }
  return actual == wanted;
}

KeyAction MapKeyByKeyMap(KeyActionRecord key) {
  for (const KeyMapRow& row : kEngineKeyMap) {
    if (key.character == row.character && key.Is(row.scanCode) &&
        MatchShiftState(key.shiftState, row.shiftState)) {
      return row.action;
    }
  }
  if (IsLetter(key.character)) return KEY_ACTION_LETTER;
  return IsDigit(key.character) ? KEY_ACTION_DIGIT : KEY_ACTION_NONE;
}

KeyAction MapPointerByType(ClickType click) {
  switch (click) {
    case ClickType::kRightClick: return KEY_ACTION_ESC;
    case ClickType::kLeftClick: return KEY_ACTION_LEFT_CLICK;
    case ClickType::kLeftDoubleClick: return KEY_ACTION_ENTER;
    case ClickType::kLeftDown: return KEY_ACTION_LEFT_DOWN;
    case ClickType::kLeftUp: return KEY_ACTION_LEFT_UP;
    default: return KEY_ACTION_NONE;
  }
}

bool DispatchGuiHotKey(const KeyActionRecord& key) {
  if (key.character != 0 || !MatchShiftState(key.shiftState, 0)) return false;
  for (const GuiHotKey& row : kGuiHotKeyTable) {
    if (key.Is(row.scanCode)) row.handler();
  }
  return false;
}

}  // namespace zentor
