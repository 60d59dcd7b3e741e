#include "sim/variables.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "sim/firmware.h"

namespace sim {
namespace {

// What the virtual PC's firmware allows, too.
constexpr size_t kMaxVariableSize = 33 * 1024;

std::vector<Variable> gVariables;
std::function<Status(const efi::VariableName&)> gWriteJudge;
std::function<Status(const efi::VariableName&, bool)> gChangeJudge;
std::function<void(const efi::VariableName&)> gReadObserver;
std::function<Status(const efi::VariableName&)> gReadJudge;
std::function<Status()> gListingJudge;

auto Find(const char16_t* name, const Guid& vendor) {
  return std::find_if(gVariables.begin(), gVariables.end(), [&](const Variable& variable) {
    return variable.vendor == vendor && variable.name == name;
  });
}

Status EFIAPI GetVariable(const char16_t* name, const Guid* vendor, uint32_t* attributes, size_t* size,
                          void* data) {
  RequireFirmwareMode();
  if (!name || !vendor || !size) return EFI_INVALID_PARAMETER;
  if (gReadObserver) gReadObserver({name, *vendor});
  if (const Status verdict = gReadJudge ? gReadJudge({name, *vendor}) : EFI_SUCCESS; Failed(verdict))
    return verdict;
  const auto variable = Find(name, *vendor);
  if (variable == gVariables.end()) return EFI_NOT_FOUND;
  if (attributes) *attributes = variable->attributes;
  return CopyOut(variable->data, size, data);
}

Status EFIAPI GetNextVariableName(size_t* size, char16_t* name, Guid* vendor) {
  if (const Status verdict = gListingJudge ? gListingJudge() : EFI_SUCCESS; Failed(verdict)) return verdict;
  auto next = gVariables.begin();
  if (*name != 0) {
    next = Find(name, *vendor);
    if (next == gVariables.end()) return EFI_INVALID_PARAMETER;
    ++next;
  }
  if (next == gVariables.end()) return EFI_NOT_FOUND;
  const Status status = CopyOut(zentor::ByteWriter().Utf16z(next->name).bytes(), size, name);
  if (Succeeded(status)) *vendor = next->vendor;
  return status;
}

bool AreValid(uint32_t attributes) { return attributes == 0 || (attributes & efi::kBootServiceAccess); }

Status EFIAPI SetVariable(const char16_t* name, const Guid* vendor, uint32_t attributes, size_t size,
                          const void* data) {
  RequireFirmwareMode();
  if (!name || !*name || !vendor || (size && !data) || size > kMaxVariableSize || !AreValid(attributes)) {
    return EFI_INVALID_PARAMETER;
  }
  if (const Status verdict = gWriteJudge ? gWriteJudge({name, *vendor}) : EFI_SUCCESS; Failed(verdict))
    return verdict;
  if (const Status verdict =
          gChangeJudge ? gChangeJudge({name, *vendor}, size == 0 || attributes == 0) : EFI_SUCCESS;
      Failed(verdict))
    return verdict;

  const auto variable = Find(name, *vendor);
  const bool exists = variable != gVariables.end();
  if (exists && attributes != 0 && attributes != variable->attributes) return EFI_INVALID_PARAMETER;
  if (size == 0 || attributes == 0) {
    if (!exists) return EFI_NOT_FOUND;
    gVariables.erase(variable);
    return EFI_SUCCESS;
  }
  Bytes content = zentor::ToBytes(zentor::BytesAt(data, size));
  if (exists) {
    variable->data = std::move(content);
  } else {
    gVariables.push_back({name, *vendor, attributes, std::move(content)});
  }
  return EFI_SUCCESS;
}

}  // namespace

std::vector<Variable>& GetVariables() { return gVariables; }

void OnVariableRead(std::function<void(const efi::VariableName&)> observer) {
  gReadObserver = std::move(observer);
}

void FailVariableReads(std::function<Status(const efi::VariableName&)> judge) {
  gReadJudge = std::move(judge);
}

void FailVariableListing(std::function<Status()> judge) { gListingJudge = std::move(judge); }

void OnVariableWrite(std::function<Status(const efi::VariableName&)> judge) {
  gWriteJudge = std::move(judge);
}

void OnVariableChange(std::function<Status(const efi::VariableName&, bool)> judge) {
  gChangeJudge = std::move(judge);
}

Bytes SaveNonVolatileVariables() {
  zentor::ByteWriter out;
  for (const Variable& variable : gVariables) {
    if (!(variable.attributes & efi::kNonVolatile)) continue;
    out.Utf16z(variable.name)
        .Write(variable.vendor)
        .U32(variable.attributes)
        .U64(variable.data.size())
        .Append(variable.data);
  }
  return out.Take();
}

std::vector<Variable> ParseSavedVariables(ByteSpan saved) {
  std::vector<Variable> variables;
  for (zentor::ByteReader in(saved); !in.AtEnd();) {
    variables.push_back({in.Utf16z(), in.Read<Guid>(), in.U32(), zentor::ToBytes(in.Bytes(in.U64()))});
  }
  return variables;
}

void RestoreNonVolatileVariables(ByteSpan saved) {
  std::erase_if(gVariables, [](const Variable& variable) { return variable.attributes & efi::kNonVolatile; });
  for (Variable& variable : ParseSavedVariables(saved)) gVariables.push_back(std::move(variable));
}

void ProvideVariableServices(efi::RuntimeServices& services) {
  services.GetVariable = GetVariable;
  services.GetNextVariableName = GetNextVariableName;
  services.SetVariable = SetVariable;
}

}  // namespace sim
