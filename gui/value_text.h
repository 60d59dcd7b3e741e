// Conversions between the values that controls hold and the text that they show or take.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "include/gui_value.h"

namespace zentor {

// Empty for no value, and for a type that has no text.
std::u16string ValueToText(const GuiValue& value, GuiValueType type,
                           GuiNumberDisplay display = GuiNumberDisplay::kSignedDecimal);

// A number comes back in 64 bits whatever the type's width; decimal text ends at its first other character.
// No value for a bad hexadecimal digit, a number beyond 64 bits, or a type that cannot be typed.
GuiValue TextToValue(std::u16string_view text, GuiValueType type, GuiNumberDisplay display);

std::u16string IntegerToText(uint64_t value, GuiValueType type, GuiNumberDisplay display);
std::u16string IntToDecimalText(int64_t value);

// GUI_VALUE_TIME gives seconds too, GUI_VALUE_TIME_HM does not.
std::u16string TimeToText(const efi::Time& time, GuiValueType type);

// The characters that the number takes, its sign included. Zero takes none.
int IntegerDigitCount(uint64_t value, GuiNumberDisplay display, GuiValueType type);

std::optional<uint64_t> HexTextToU64(std::u16string_view text);

// Cuts the value to the type's width and extends it again by the type's signedness.
uint64_t ReadTypedInteger(uint64_t value, GuiValueType type);

}  // namespace zentor
