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

// What reading one variable found. Only EFI_NOT_FOUND says that a variable is absent: any other failure says
// nothing of what is stored, so nothing derived from that read may be written, deleted or reordered.
template <typename T>
class Stored {
 public:
  static Stored Found(T value) { return Stored(EFI_SUCCESS, std::move(value)); }
  static Stored Absent() { return Stored(EFI_NOT_FOUND, T{}); }
  static Stored Unreadable(Status status) { return Stored(Failed(status) ? status : EFI_DEVICE_ERROR, T{}); }

  bool found() const { return status_ == EFI_SUCCESS; }
  bool absent() const { return status_ == EFI_NOT_FOUND; }
  bool unreadable() const { return !found() && !absent(); }
  // EFI_SUCCESS, EFI_NOT_FOUND or why it could not be read.
  Status status() const { return status_; }

  // The stored value; an empty one where none was found.
  const T& value() const { return value_; }
  T& value() { return value_; }
  // The stored value, or `fallback` where there is none; nothing where it could not be read.
  std::optional<T> OrWhenAbsent(T fallback) const {
    if (found()) return value_;
    if (absent()) return fallback;
    return std::nullopt;
  }

  template <typename U>
  Stored<U> As(U value) const {
    return found()    ? Stored<U>::Found(std::move(value))
           : absent() ? Stored<U>::Absent()
                      : Stored<U>::Unreadable(status_);
  }

 private:
  Stored(Status status, T value) : status_(status), value_(std::move(value)) {}

  Status status_;
  T value_;
};

// The whole variable. `data` is empty on failure. A failure other than EFI_NOT_FOUND is tried once more.
Status ReadVariable(const VariableName& variable, Bytes& data, uint32_t* attributes = nullptr);
Stored<Bytes> ReadStored(const VariableName& variable, uint32_t* attributes = nullptr);

// Empty data deletes the variable. The firmware refuses a change of attributes, so where the operating system
// has taken the name of a variable that is not for it, its variable is deleted first.
Status WriteVariable(const VariableName& variable, uint32_t attributes, ByteSpan data);
Status DeleteVariable(const VariableName& variable);

// A variable of exactly the size of T, where a value of another size counts as absent: it is not ours, and is
// replaced as a missing one.
template <typename T>
Stored<T> ReadStoredValue(const VariableName& variable) {
  static_assert(std::is_trivially_copyable_v<T>);
  const Stored<Bytes> data = ReadStored(variable);
  if (data.unreadable()) return Stored<T>::Unreadable(data.status());
  if (!data.found() || data.value().size() != sizeof(T)) return Stored<T>::Absent();
  T value;
  std::memcpy(&value, data.value().data(), sizeof(T));
  return Stored<T>::Found(value);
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

// Every variable, in the firmware's order, or nothing when the firmware could not name them all: a list that
// stops early is not a list of what is stored. A failed step is tried once more.
std::optional<std::vector<ListedVariable>> ListAllVariables();

}  // namespace efi
