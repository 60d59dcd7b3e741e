#include "efi/variables.h"

#include <algorithm>

#include "efi/pool.h"

namespace efi {

namespace {

Status ReadOnce(const std::u16string& name, const Guid& vendor, Bytes& data, uint32_t* attributes) {
  data.clear();
  size_t size = 0;
  Status status = gRT->GetVariable(name.c_str(), &vendor, attributes, &size, nullptr);
  if (status == EFI_SUCCESS) return status;  // empty
  if (status != EFI_BUFFER_TOO_SMALL) return status;
  if (!TryResize(data, size)) return EFI_OUT_OF_RESOURCES;
  status = gRT->GetVariable(name.c_str(), &vendor, attributes, &size, data.data());
  data.resize(Succeeded(status) ? size : 0);
  return status;
}

}  // namespace

Status ReadVariable(const VariableName& variable, Bytes& data, uint32_t* attributes) {
  const std::u16string name(variable.name);
  Status status = ReadOnce(name, variable.vendor, data, attributes);
  if (Failed(status) && status != EFI_NOT_FOUND) status = ReadOnce(name, variable.vendor, data, attributes);
  // A variable that grew between the two calls is there all the same; one more try reads it.
  if (status == EFI_BUFFER_TOO_SMALL) status = ReadOnce(name, variable.vendor, data, attributes);
  return status;
}

Stored<Bytes> ReadStored(const VariableName& variable, uint32_t* attributes) {
  Bytes data;
  const Status status = ReadVariable(variable, data, attributes);
  if (Succeeded(status)) return Stored<Bytes>::Found(std::move(data));
  if (status == EFI_NOT_FOUND) return Stored<Bytes>::Absent();
  return Stored<Bytes>::Unreadable(status);
}

Status WriteVariable(const VariableName& variable, uint32_t attributes, ByteSpan data) {
  const std::u16string name(variable.name);
  const auto set = [&](uint32_t newAttributes, ByteSpan value) {
    return gRT->SetVariable(name.c_str(), &variable.vendor, newAttributes, value.size(), value.data());
  };
  const Status status = set(attributes, data);
  if (status != EFI_INVALID_PARAMETER || (attributes & kRuntimeAccess)) return status;

  uint32_t foundAttributes = 0;
  const Stored<Bytes> found = ReadStored(variable, &foundAttributes);
  if (!found.found() || !(foundAttributes & kRuntimeAccess) || Failed(set(0, {}))) return status;
  const Status second = set(attributes, data);
  if (Failed(second)) IgnoreError(set(foundAttributes, found.value()));
  return second;
}

Status DeleteVariable(const VariableName& variable) { return WriteVariable(variable, 0, {}); }

std::optional<std::vector<ListedVariable>> ListAllVariables() {
  constexpr size_t kUsualNameLength = 64;
  std::vector<ListedVariable> variables;
  std::vector<char16_t> name(kUsualNameLength);
  Guid vendor{};
  bool retried = false;
  for (;;) {
    size_t size = name.size() * sizeof(char16_t);
    const Status status = gRT->GetNextVariableName(&size, name.data(), &vendor);
    if (Succeeded(status)) {
      // A name is read no further than the buffer, which its terminator must end within.
      const auto last = name.begin() + std::min(size / sizeof(char16_t), name.size());
      const auto end = std::find(name.begin(), last, u'\0');
      if (end == last) return std::nullopt;
      variables.push_back({std::u16string(name.begin(), end), vendor});
      retried = false;
    } else if (status == EFI_NOT_FOUND) {
      return variables;
    } else if (status == EFI_BUFFER_TOO_SMALL) {
      if (!TryResize(name, size / sizeof(char16_t) + 1)) return std::nullopt;
    } else if (retried) {
      return std::nullopt;
    } else {
      retried = true;
    }
  }
}

}  // namespace efi
