#include "efi/variables.h"

#include "efi/pool.h"

namespace efi {

Status ReadVariable(const VariableName& variable, Bytes& data, uint32_t* attributes) {
  const std::u16string name(variable.name);
  data.clear();
  size_t size = 0;
  Status status = gRT->GetVariable(name.c_str(), &variable.vendor, attributes, &size, nullptr);
  if (status != EFI_BUFFER_TOO_SMALL) return status;
  if (!TryResize(data, size)) return EFI_OUT_OF_RESOURCES;
  status = gRT->GetVariable(name.c_str(), &variable.vendor, attributes, &size, data.data());
  data.resize(Succeeded(status) ? size : 0);
  return status;
}

std::optional<Bytes> ReadVariable(const VariableName& variable, uint32_t* attributes) {
  Bytes data;
  if (Failed(ReadVariable(variable, data, attributes))) return std::nullopt;
  return data;
}

Status WriteVariable(const VariableName& variable, uint32_t attributes, ByteSpan data) {
  const std::u16string name(variable.name);
  const auto set = [&](uint32_t newAttributes, ByteSpan value) {
    return gRT->SetVariable(name.c_str(), &variable.vendor, newAttributes, value.size(), value.data());
  };
  const Status status = set(attributes, data);
  if (status != EFI_INVALID_PARAMETER || (attributes & kRuntimeAccess)) return status;

  uint32_t foundAttributes = 0;
  const std::optional<Bytes> found = ReadVariable(variable, &foundAttributes);
  if (!found || !(foundAttributes & kRuntimeAccess) || Failed(set(0, {}))) return status;
  const Status second = set(attributes, data);
  if (Failed(second)) IgnoreError(set(foundAttributes, *found));
  return second;
}

Status DeleteVariable(const VariableName& variable) { return WriteVariable(variable, 0, {}); }

std::vector<ListedVariable> ListVariables() {
  constexpr size_t kUsualNameLength = 64;
  std::vector<ListedVariable> variables;
  std::vector<char16_t> name(kUsualNameLength);
  Guid vendor{};
  for (;;) {
    size_t size = name.size() * sizeof(char16_t);
    const Status status = gRT->GetNextVariableName(&size, name.data(), &vendor);
    if (Succeeded(status)) {
      variables.push_back({name.data(), vendor});
    } else if (status != EFI_BUFFER_TOO_SMALL || !TryResize(name, size / sizeof(char16_t) + 1)) {
      return variables;
    }
  }
}

}  // namespace efi
