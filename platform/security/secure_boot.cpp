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

// Nothing for a corrupt variable.
std::optional<KeyState> ExamineKeyVariable(const KeyVariable& variable) {
  const auto keys = efi::ReadVariable(variable.current);
  if (!keys) return KeyState::kAbsent;
  const auto lists = ValidateSignatureListChain(*keys);
  if (!lists) return std::nullopt;
  if (std::any_of(lists->begin(), lists->end(), IsTestCertificate)) return KeyState::kTestCertificate;
  const auto factory = efi::ReadVariable(variable.factory);
  if (!factory || !HoldsFactoryKeys(*keys, *lists, *factory)) return KeyState::kPresent;
  return keys->size() > factory->size() ? KeyState::kFactoryAndMore : KeyState::kFactory;
}

void ComputeSecureVarPresent() {
  const DriverCall permission(nullptr);  // The browser takes values only during a call of the engine.
  for (const efi::VariableName& variable : kPublishedVariables) {
    if (const auto value = efi::ReadVariable(variable)) {
      IgnoreError(SetBrowserVariable(variable.vendor, std::u16string(variable.name).c_str(), *value));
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
  // One that the operating system left, with other attributes, would refuse the write and be shown.
  IgnoreError(efi::DeleteVariable(kKeyStatesVariable));
  const Status status = efi::WriteValue(kKeyStatesVariable, efi::kBootServiceAccess, states);
  ComputeSecureVarPresent();
  return status;
}

}  // namespace zentor
