#include "platform/security/secure_boot.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "base/format.h"
#include "base/text.h"
#include "data/settings.h"
#include "efi/handles.h"
#include "engine/config_routing.h"
#include "engine/form_browser.h"
#include "include/protocols/platform_security.h"
#include "include/secure_boot_keys.h"
#include "platform/security/signature_lists.h"

namespace zentor {
namespace {

constexpr efi::VariableName kPublishedVariables[] = {
    kKeyStatesVariable,
    {u"SetupMode", efi::kGlobalVariableGuid},
    {u"SecureBoot", efi::kGlobalVariableGuid},
    {u"VendorKeys", efi::kGlobalVariableGuid},
    {u"AuditMode", efi::kGlobalVariableGuid},
    {u"DeployedMode", efi::kGlobalVariableGuid},
};

bool IsTestCertificate(const SignatureList& list) {
  auto* service = efi::Locate<HashServiceProtocol>();
  if (!service || !list.HoldsCertificates()) return false;
  const std::byte* data = list.firstSignature.data();
  const size_t size = list.firstSignature.size();
  std::byte digest[HashServiceProtocol::kSha256Size];
  if (Failed(service->Hash(service, &HashServiceProtocol::kSha256, 1, &data, &size, digest))) return false;

  std::string hex;
  for (std::byte value : digest) hex += Format("%02x", value);
  const auto known = Split(std::string_view(kTestCertificateDigests), ',');
  return std::count(known.begin(), known.end(), hex) != 0;
}

bool HoldsFactoryKeys(ByteSpan keys, std::span<const SignatureList> lists, ByteSpan factory) {
  return std::any_of(lists.begin(), lists.end(), [&](const SignatureList& list) {
    const ByteSpan rest = keys.subspan(list.offset);
    return rest.size() >= factory.size() && std::equal(factory.begin(), factory.end(), rest.begin());
  });
}

// Nothing for a corrupt variable, and for one that cannot be read: the states are then not written.
std::optional<KeyState> ExamineKeyVariable(const KeyVariable& variable) {
  const efi::Stored<Bytes> keys = efi::ReadStored(variable.current);
  if (keys.unreadable()) return std::nullopt;
  if (keys.absent()) return KeyState::kAbsent;
  const auto lists = ValidateSignatureListChain(keys.value());
  if (!lists) return std::nullopt;
  if (std::any_of(lists->begin(), lists->end(), IsTestCertificate)) return KeyState::kTestCertificate;
  const efi::Stored<Bytes> factory = efi::ReadStored(variable.factory);
  if (factory.unreadable()) return std::nullopt;
  if (factory.absent() || !HoldsFactoryKeys(keys.value(), *lists, factory.value())) return KeyState::kPresent;
  return keys.value().size() > factory.value().size() ? KeyState::kFactoryAndMore : KeyState::kFactory;
}

void ComputeSecureVarPresent() {
  const DriverCall permission(nullptr);  // The browser takes values only during a call of the engine.
  // Only what could be read is shown; the forms keep their own value of the others.
  for (const efi::VariableName& variable : kPublishedVariables) {
    if (const efi::Stored<Bytes> value = efi::ReadStored(variable); value.found()) {
      IgnoreError(SetBrowserVariable(variable.vendor, std::u16string(variable.name).c_str(), value.value()));
    }
  }
}

}  // namespace

Status RefreshSecureBootState() {
  KeyStates states{};
  for (size_t i = 0; i < states.size(); ++i) {
    const auto state = ExamineKeyVariable(kKeyVariables[i]);
    if (!state) return EFI_SECURITY_VIOLATION;
    states[i] = *state;
  }
  // One that the operating system left, with other attributes, refuses the write as an invalid one, so it
  // goes then; any other refusal is tried once more. The old states stay until the new ones are written.
  Status status = efi::WriteValue(kKeyStatesVariable, efi::kBootServiceAccess, states);
  if (Failed(status)) {
    if (status == EFI_INVALID_PARAMETER) IgnoreError(efi::DeleteVariable(kKeyStatesVariable));
    status = efi::WriteValue(kKeyStatesVariable, efi::kBootServiceAccess, states);
  }
  ComputeSecureVarPresent();
  return status;
}

}  // namespace zentor
