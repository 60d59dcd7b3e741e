// What a control shows or edits: the value, the type that says how to show it,
// and the record that describes the question (its options or its limits).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "efi/types.h"

namespace zentor {

enum class GuiValueType : uint8_t {
  GUI_VALUE_NONE = 0,
  GUI_VALUE_U8 = 101,
  GUI_VALUE_U16 = 102,
  GUI_VALUE_U32 = 103,
  GUI_VALUE_U64 = 104,
  GUI_VALUE_TEXT = 105,
  GUI_VALUE_OPTION = 106,  // the index of the chosen option
  GUI_VALUE_BOOLEAN = 107,
  GUI_VALUE_DATE = 108,
  GUI_VALUE_TIME = 109,
  GUI_VALUE_I8 = 110,
  GUI_VALUE_I16 = 111,
  GUI_VALUE_I32 = 112,
  GUI_VALUE_I64 = 113,
  GUI_VALUE_PASSWORD = 114,
  GUI_VALUE_TEXT_ALT = 115,
  GUI_VALUE_TIME_HM = 116,
};
using enum GuiValueType;

constexpr bool IsSignedType(GuiValueType type) { return type >= GUI_VALUE_I8 && type <= GUI_VALUE_I64; }
constexpr bool IsIntegerType(GuiValueType type) {
  return IsSignedType(type) || (type >= GUI_VALUE_U8 && type <= GUI_VALUE_U64);
}

enum class GuiDataKind : uint8_t {
  GUI_DATA_NONE = 0,
  GUI_DATA_TEXT = 201,
  GUI_DATA_OPTION_LIST = 202,
  GUI_DATA_SIGNED_LIMITS_8 = 204,
  GUI_DATA_SIGNED_LIMITS_16 = 205,
  GUI_DATA_SIGNED_LIMITS_32 = 206,
  GUI_DATA_SIGNED_LIMITS_64 = 207,
  GUI_DATA_UNSIGNED_LIMITS_8 = 208,
  GUI_DATA_UNSIGNED_LIMITS_16 = 209,
  GUI_DATA_UNSIGNED_LIMITS_32 = 210,
  GUI_DATA_UNSIGNED_LIMITS_64 = 211,
  GUI_DATA_LEVEL = 212,
};
using enum GuiDataKind;

// The values are the display bits of an IFR numeric question.
enum class GuiNumberDisplay : uint8_t { kSignedDecimal = 0x00, kUnsignedDecimal = 0x10, kHexadecimal = 0x20 };

// Nothing, a number, a text, a point in time, or the item ids of a drag list in their order.
// Asked for a kind that it does not hold, it answers zero or empty.
class GuiValue {
 public:
  GuiValue() = default;
  template <typename T>
  requires std::is_integral_v<T> || std::is_enum_v<T> GuiValue(T number)
      : value_(static_cast<uint64_t>(number)) {}
  GuiValue(std::u16string text) : value_(std::move(text)) {}
  GuiValue(std::u16string_view text) : value_(std::u16string(text)) {}
  GuiValue(const char16_t* text) : value_(std::u16string(text)) {}
  GuiValue(const efi::Time& time) : value_(time) {}
  GuiValue(std::vector<uint16_t> ids) : value_(std::move(ids)) {}

  bool HasValue() const { return !std::holds_alternative<std::monostate>(value_); }
  bool IsText() const { return std::holds_alternative<std::u16string>(value_); }
  uint64_t Number() const;
  const std::u16string& Text() const;
  efi::Time Time() const;
  const std::vector<uint16_t>& Ids() const;

  // Zeroes a text that is a secret, and leaves it empty.
  void Wipe();

  bool operator==(const GuiValue& other) const;

 private:
  std::variant<std::monostate, uint64_t, std::u16string, efi::Time, std::vector<uint16_t>> value_;
};

// GUI_DATA_TEXT: lengths in characters.
struct GuiTextLimits {
  uint16_t minLength = 0;
  uint16_t maxLength = 0;
};

// GUI_DATA_OPTION_LIST.
struct GuiOptionList {
  std::vector<std::u16string> options = {};
  std::optional<std::u16string> fixedText = {};  // a combo box shows this and not the chosen option

  bool operator==(const GuiOptionList&) const = default;
};

// The GUI_DATA_..._LIMITS kinds. Signed limits are sign-extended to 64 bits; a step of 0 means none.
struct GuiNumericLimits {
  uint64_t minimum = 0;
  uint64_t maximum = 0;
  uint64_t step = 0;
  GuiNumberDisplay display = GuiNumberDisplay::kSignedDecimal;
};

// GUI_DATA_LEVEL: the value that fills a level bar; 0 stands for 100.
struct GuiLevelRange {
  uint32_t maximum = 0;
};

using GuiValueRecord =
    std::variant<std::monostate, GuiTextLimits, GuiOptionList, GuiNumericLimits, GuiLevelRange>;

}  // namespace zentor
