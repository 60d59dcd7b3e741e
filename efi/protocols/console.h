// The text console: keyboard input in its plain and extended forms, text output, and the switch between text
// and graphics.
#pragma once

#include "efi/types.h"

namespace efi {

enum class ScanCode : uint16_t {
  kNone,
  kUp,
  kDown,
  kRight,
  kLeft,
  kHome,
  kEnd,
  kInsert,
  kDelete,
  kPageUp,
  kPageDown,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kEscape,
};

struct InputKey {
  ScanCode scanCode;
  char16_t character;
};

struct SimpleTextInput {
  static constexpr Guid kGuid = "387477C1-69C7-11D2-8E39-00A0C969723B"_guid;
  Status(EFIAPI* Reset)(SimpleTextInput* self, bool extendedVerification);
  Status(EFIAPI* ReadKeyStroke)(SimpleTextInput* self, InputKey* key);
  EventHandle waitForKey;
};

inline constexpr uint32_t kShiftStateValid = 0x80000000;
inline constexpr uint32_t kRightShift = 0x01;
inline constexpr uint32_t kLeftShift = 0x02;
inline constexpr uint32_t kRightControl = 0x04;
inline constexpr uint32_t kLeftControl = 0x08;
inline constexpr uint32_t kRightAlt = 0x10;
inline constexpr uint32_t kLeftAlt = 0x20;
inline constexpr uint32_t kRightLogo = 0x40;
inline constexpr uint32_t kLeftLogo = 0x80;
inline constexpr uint32_t kMenuKey = 0x100;
inline constexpr uint32_t kSysRequest = 0x200;

inline constexpr uint8_t kToggleStateValid = 0x80;
inline constexpr uint8_t kScrollLock = 0x01;
inline constexpr uint8_t kNumLock = 0x02;
inline constexpr uint8_t kCapsLock = 0x04;

struct KeyData {
  InputKey key;
  uint32_t shiftState;
  uint8_t toggleState;
};
static_assert(sizeof(KeyData) == 12);

struct SimpleTextInputEx {
  static constexpr Guid kGuid = "DD9E7534-7762-4698-8C14-F58517A625AA"_guid;
  using KeyNotify = Status(EFIAPI*)(KeyData* key);
  Status(EFIAPI* Reset)(SimpleTextInputEx* self, bool extendedVerification);
  Status(EFIAPI* ReadKeyStrokeEx)(SimpleTextInputEx* self, KeyData* key);
  EventHandle waitForKeyEx;
  Status(EFIAPI* SetState)(SimpleTextInputEx* self, uint8_t* toggleState);
  Status(EFIAPI* RegisterKeyNotify)(SimpleTextInputEx* self, KeyData* key, KeyNotify notify, void** handle);
  Status(EFIAPI* UnregisterKeyNotify)(SimpleTextInputEx* self, void* handle);
};

struct TextOutputMode {
  int32_t maxMode;
  int32_t mode;
  int32_t attribute;
  int32_t cursorColumn;
  int32_t cursorRow;
  Boolean cursorVisible;
};

struct SimpleTextOutput {
  static constexpr Guid kGuid = "387477C2-69C7-11D2-8E39-00A0C969723B"_guid;
  Status(EFIAPI* Reset)(SimpleTextOutput* self, bool extendedVerification);
  Status(EFIAPI* OutputString)(SimpleTextOutput* self, const char16_t* text);
  Status(EFIAPI* TestString)(SimpleTextOutput* self, const char16_t* text);
  Status(EFIAPI* QueryMode)(SimpleTextOutput* self, size_t mode, size_t* columns, size_t* rows);
  Status(EFIAPI* SetMode)(SimpleTextOutput* self, size_t mode);
  Status(EFIAPI* SetAttribute)(SimpleTextOutput* self, size_t attribute);
  Status(EFIAPI* ClearScreen)(SimpleTextOutput* self);
  Status(EFIAPI* SetCursorPosition)(SimpleTextOutput* self, size_t column, size_t row);
  Status(EFIAPI* EnableCursor)(SimpleTextOutput* self, bool visible);
  TextOutputMode* mode;
};

enum class ScreenMode : uint32_t { kText, kGraphics };

struct ConsoleControl {
  static constexpr Guid kGuid = "F42F7782-012E-4C12-9956-49F94304F721"_guid;
  Status(EFIAPI* GetMode)(ConsoleControl* self, ScreenMode* mode, Boolean* graphicsExists,
                          Boolean* inputLocked);
  Status(EFIAPI* SetMode)(ConsoleControl* self, ScreenMode mode);
  Status(EFIAPI* LockStdIn)(ConsoleControl* self, const char16_t* password);
};

}  // namespace efi
