#include "board/security_services.h"

#include <sha2.h>

#include <algorithm>

#include "efi/handles.h"
#include "efi/library_guard.h"
#include "include/protocols/board_status.h"
#include "include/protocols/platform_security.h"
#include "include/secure_boot_keys.h"

namespace board {
namespace {

using zentor::HashServiceProtocol;

efi::Status EFIAPI Hash(HashServiceProtocol*, const efi::Guid* algorithm, size_t count,
                        const std::byte* const* buffers, const size_t* sizes, std::byte* out) {
  if (*algorithm != HashServiceProtocol::kSha256) return EFI_UNSUPPORTED;
  efi::Bytes whole;
  for (size_t i = 0; i < count; ++i) whole.insert(whole.end(), buffers[i], buffers[i] + sizes[i]);
  const Sha256Digest digest = Sha256(whole);
  std::copy(digest.begin(), digest.end(), out);
  return EFI_SUCCESS;
}

// Only whether each kind of key is there; setup looks closer when it reloads its values.
void PublishKeyStates() {
  zentor::KeyStates states{};
  for (size_t i = 0; i < states.size(); ++i) {
    if (efi::ReadStored(zentor::kKeyVariables[i].current).found()) states[i] = zentor::KeyState::kPresent;
  }
  IgnoreError(efi::WriteValue(zentor::kKeyStatesVariable, efi::kBootServiceAccess, states));
}

HashServiceProtocol gHashService = {Hash};
zentor::PlatformStatusProtocol gPlatformStatus = {.skipBootPassword = 1};

}  // namespace

Sha256Digest Sha256(efi::ByteSpan data) {
  const efi::LibraryGuard guard;
  SHA2_CTX context;
  SHA256Init(&context);
  SHA256Update(&context, reinterpret_cast<const uint8_t*>(data.data()), data.size());
  Sha256Digest digest;
  SHA256Final(reinterpret_cast<uint8_t*>(digest.data()), &context);
  return digest;
}

void InstallSecurityServices() {
  IgnoreError(efi::Install(gHashService));
  IgnoreError(efi::Install(gPlatformStatus));
  PublishKeyStates();
}

}  // namespace board
