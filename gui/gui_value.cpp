#include "include/gui_value.h"

#include <cstring>
#include <vector>

#include "base/text.h"

namespace zentor {
namespace {

template <typename T, typename Variant>
const T& HeldOrEmpty(const Variant& value) {
  static const T kEmpty{};
  const T* held = std::get_if<T>(&value);
  return held ? *held : kEmpty;
}

}  // namespace

uint64_t GuiValue::Number() const { return HeldOrEmpty<uint64_t>(value_); }
const std::u16string& GuiValue::Text() const { return HeldOrEmpty<std::u16string>(value_); }
efi::Time GuiValue::Time() const { return HeldOrEmpty<efi::Time>(value_); }
const std::vector<uint16_t>& GuiValue::Ids() const { return HeldOrEmpty<std::vector<uint16_t>>(value_); }

void GuiValue::Wipe() {
  if (auto* text = std::get_if<std::u16string>(&value_)) zentor::Wipe(*text);
}

bool GuiValue::operator==(const GuiValue& other) const {
  const efi::Time time = Time();
  const efi::Time otherTime = other.Time();
  return value_.index() == other.value_.index() && Number() == other.Number() && Text() == other.Text() &&
         Ids() == other.Ids() && std::memcmp(&time, &otherTime, sizeof(time)) == 0;
}

}  // namespace zentor
