#include "board/profile_serializer.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "board/identity.h"
#include "efi/handles.h"
#include "include/protocols/setup_service.h"
#include "include/setup_variables.h"

namespace board {
namespace {

using efi::ByteSpan;
using zentor::ProfileResult;

// A file is the signature, the model, the two numbers, the settings, and a CRC-32 of all that.
constexpr char kSignature[] = "ZPROFILE";
constexpr uint32_t kCpuFamily = 0x17;
constexpr uint32_t kControlVersion = 1;  // of the layout of "Setup"

efi::Bytes gSavedProfile;

// The setup's own, unsaved copy.
std::span<std::byte> EditedSettings() {
  const efi::VariableName& variable = zentor::variables::kBoardSetup;
  const auto* setup = efi::Locate<zentor::SetupServiceProtocol>();
  void* buffer = nullptr;
  uint64_t size = 0;
  if (Failed(setup->FindCachedVariable(variable.name.data(), &variable.vendor, &buffer, &size))) return {};
  return {static_cast<std::byte*>(buffer), size};
}

uint32_t Crc32(ByteSpan bytes) {
  uint32_t crc = 0;
  IgnoreError(gBS->CalculateCrc32(bytes.data(), bytes.size(), &crc));
  return crc;
}

// Nothing when the settings cannot be had: a profile without them would load as no change at all.
efi::Bytes SaveProfile() {
  const std::span<const std::byte> settings = EditedSettings();
  if (settings.empty()) return {};
  zentor::ByteWriter out;
  out.Asciiz(kSignature).Asciiz(kModel).U32(kCpuFamily).U32(kControlVersion).Append(settings);
  return out.U32(Crc32(out.bytes())).Take();
}

ProfileResult LoadProfile(ByteSpan file) {
  if (file.size() <= sizeof(uint32_t)) return ProfileResult::kDamaged;
  const ByteSpan content = file.first(file.size() - sizeof(uint32_t));
  zentor::ByteReader in(content);
  if (Crc32(content) != zentor::LoadLittleEndian(file.subspan(content.size())) || in.Asciiz() != kSignature) {
    return ProfileResult::kDamaged;
  }
  if (in.Asciiz() != kModel) return ProfileResult::kWrongPlatform;
  if (in.U32() != kCpuFamily) return ProfileResult::kWrongCpuFamily;
  const std::span<std::byte> settings = EditedSettings();
  if (in.U32() != kControlVersion || in.remaining() != settings.size())
    return ProfileResult::kWrongControlVersion;
  std::copy_n(in.Rest().begin(), settings.size(), settings.begin());
  return ProfileResult::kLoaded;
}

ProfileResult EFIAPI Serialize(zentor::ProfileOperation operation, uint64_t* size, void** buffer) {
  if (operation == zentor::ProfileOperation::kLoad) return LoadProfile(zentor::BytesAt(*buffer, *size));
  gSavedProfile = SaveProfile();
  *size = gSavedProfile.size();
  *buffer = gSavedProfile.empty() ? nullptr : gSavedProfile.data();
  return gSavedProfile.empty() ? ProfileResult::kDamaged : ProfileResult::kLoaded;
}

}  // namespace

efi::Status LaunchUserProfile() {
  const auto* setup = efi::Locate<zentor::SetupServiceProtocol>();
  return setup ? setup->LaunchUserProfilePage(Serialize) : EFI_NOT_READY;
}

}  // namespace board
