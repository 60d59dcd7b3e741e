// Reading, writing and listing NVRAM variables. The operating system can write most of them, so no size is
// assumed.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "efi/tables.h"

namespace efi {

inline constexpr Guid kGlobalVariableGuid = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid;

inline constexpr uint32_t kNonVolatile = 0x1;
inline constexpr uint32_t kBootServiceAccess = 0x2;
inline constexpr uint32_t kRuntimeAccess = 0x4;
inline constexpr uint32_t kNvBs = kNonVolatile | kBootServiceAccess;
inline constexpr uint32_t kBsRt = kBootServiceAccess | kRuntimeAccess;
inline constexpr uint32_t kNvBsRt = kNvBs | kRuntimeAccess;

// A variable's identity: `constexpr VariableName kBootOrder{u"BootOrder", kGlobalVariableGuid};`
struct VariableName {
  std::u16string_view name;
  Guid vendor;
};

// The whole variable. `data` is empty on failure.
Status ReadVariable(const VariableName& variable, Bytes& data, uint32_t* attributes = nullptr);
// The same where the reason for a failure does not matter.
std::optional<Bytes> ReadVariable(const VariableName& variable, uint32_t* attributes = nullptr);

// Empty data deletes the variable. The firmware refuses a change of attributes, so where the operating system
// has taken the name of a variable that is not for it, its variable is deleted first.
Status WriteVariable(const VariableName& variable, uint32_t attributes, ByteSpan data);
Status DeleteVariable(const VariableName& variable);

// A variable of exactly the size of T.
template <typename T>
std::optional<T> ReadValue(const VariableName& variable) {
  static_assert(std::is_trivially_copyable_v<T>);
  const auto data = ReadVariable(variable);
  if (!data || data->size() != sizeof(T)) return std::nullopt;
  T value;
  std::memcpy(&value, data->data(), sizeof(T));
  return value;
}

template <typename T>
Status WriteValue(const VariableName& variable, uint32_t attributes, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  return WriteVariable(variable, attributes, std::as_bytes(std::span(&value, 1)));
}

struct ListedVariable {
  std::u16string name;
  Guid vendor;
};

// Every variable, in the firmware's order.
std::vector<ListedVariable> ListVariables();

}  // namespace efi
