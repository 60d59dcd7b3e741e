#include "platform/security/csm.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "base/byte_reader.h"
#include "efi/event.h"
#include "efi/handles.h"
#include "engine/events.h"
#include "engine/value_cache.h"
#include "include/board_setup.h"
#include "include/hardware.h"
#include "include/protocols/platform_security.h"
#include "platform/board/board_registers.h"

namespace zentor {
namespace {

constexpr efi::VariableName kVgaNotFound{u"VgaNotFoundFlag", variables::kBoardGuid};
constexpr efi::VariableName kForceCsm{u"ForceCsmEnable", variables::kBoardGuid};
constexpr efi::VariableName kExitFlag{u"Exitflag", LegacyRegionProtocol::kGuid};

constexpr uint8_t kCsmAutomatic = 0;
constexpr uint8_t kCsmEnabled = 1;
constexpr uint8_t kCsmDisabled = 2;
constexpr uint8_t kAutomaticLaunchPolicies[] = {0, 5, 5, 2, 5};

constexpr Guid kAcpi2Table = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;
constexpr Guid kAcpi1Table = "EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid;
constexpr Guid kSmbiosTable = "EB9D2D31-2D88-11D3-9A16-0090273FC14D"_guid;
constexpr size_t kAcpi2RootPointerSize = 36;
constexpr size_t kAcpi1RootPointerSize = 20;
constexpr size_t kSmbiosEntryPointSize = 31;
constexpr size_t kParagraph = 16;
constexpr char kEfiMarker[] = "IFE$";

uint8_t gEntryCsmState = kCsmEnabled;
std::optional<bool> gCsmForced;  // nothing when it could not be read
efi::Event gBeforeSave;
LegacyRegionCopy gRootPointerCopy{};

// Nothing when the switch cannot be read: its empty entry is no "off".
std::optional<bool> ReadSecureBootSwitch() {
  const auto index = FindVariableByName(variables::kSecureBootSetup);
  if (index && Failed(ReadAgainIfUnreadable(*index))) return std::nullopt;
  return ByteReader(CachedVariableBytes(variables::kSecureBootSetup)).U8() == 1;
}

// Nothing when that depends on what could not be read.
std::optional<uint8_t> AutomaticCsmState() {
  if (gCsmForced == true) return kCsmEnabled;
  const std::optional<bool> secureBoot = ReadSecureBootSwitch();
  if (!secureBoot) return std::nullopt;
  if (!*secureBoot) return kCsmEnabled;
  if (!gCsmForced) return std::nullopt;
  return kCsmDisabled;
}

// Runs before each save of the visit, so that a later save, or one after a save that failed, still
// follows what the user chose last.
void EFIAPI ApplyCsmNetworkSettings(efi::EventHandle, void*) {
  const MutableByteSpan setup = CachedVariableBytes(variables::kBoardSetup);
  const auto policies = static_cast<size_t>(SetupByte::kLaunchPolicies);
  if (setup.size() < policies + sizeof kAutomaticLaunchPolicies) return;

  uint8_t state = ReadSetupByte(setup, SetupByte::kCsmChoice);
  if (state == kCsmAutomatic) {
    state = AutomaticCsmState().value_or(ReadSetupByte(setup, SetupByte::kCsmState));
    std::memcpy(&setup[policies], kAutomaticLaunchPolicies, sizeof kAutomaticLaunchPolicies);
  }
  WriteSetupByte(setup, SetupByte::kCsmState, state);

  // What this save changes from is what an earlier save of the visit stored, not what one that failed meant
  // to store; when that cannot be read, the last state known to be stored.
  const Bytes stored = ReadStoredBoardSetup();
  if (!stored.empty()) gEntryCsmState = ReadSetupByte(stored, SetupByte::kCsmState);
  // The default orders were made without legacy devices; the board makes new ones.
  if (gEntryCsmState == kCsmDisabled && state == kCsmEnabled) {
    IgnoreError(efi::DeleteVariable(variables::kDefaultBootOrder));
    IgnoreError(efi::DeleteVariable(variables::kDefaultLegacyOrder));
  }
}

// An ACPI 1.0 root pointer is padded to the size of the newer one.
Bytes FindAcpiRootPointer() {
  if (const void* table = efi::FindConfigurationTable(kAcpi2Table))
    return ToBytes(BytesAt(table, kAcpi2RootPointerSize));
  const void* table = efi::FindConfigurationTable(kAcpi1Table);
  if (!table) return {};
  Bytes pointer = ToBytes(BytesAt(table, kAcpi1RootPointerSize));
  pointer.resize(kAcpi2RootPointerSize);
  return pointer;
}

}  // namespace

void RegisterCsmSettingsHandler() {
  IgnoreError(efi::DeleteVariable(kVgaNotFound));
  // Settings that cannot be read count as an enabled CSM, which deletes no default order at the save.
  const Bytes setup = ReadStoredBoardSetup();
  gEntryCsmState = setup.empty() ? kCsmEnabled : ReadSetupByte(setup, SetupByte::kCsmState);
  const efi::Stored<Bytes> forced = efi::ReadStored(kForceCsm);
  gCsmForced = forced.unreadable() ? std::nullopt : std::optional<bool>(forced.found());
  gBeforeSave = efi::Event::OnProtocol(kBeforeSaveMilestone, TPL_CALLBACK, ApplyCsmNetworkSettings);
}

void CopyTablesToLegacyRegion() {
  const Bytes rootPointer = FindAcpiRootPointer();
  auto* region = efi::Locate<LegacyRegionProtocol>();
  // A flag that cannot be read may be set.
  if (rootPointer.empty() || !region || !efi::ReadStored(kExitFlag).absent()) return;

  IgnoreError(region->Copy(rootPointer.data(), kParagraph, rootPointer.size(), &gRootPointerCopy));
  LegacyRegionCopy other{};
  IgnoreError(region->Copy(kEfiMarker, kParagraph, sizeof kEfiMarker, &other));
  if (const void* smbios = efi::FindConfigurationTable(kSmbiosTable)) {
    IgnoreError(region->Copy(smbios, kParagraph, kSmbiosEntryPointSize, &other));
  }
}

// A state that cannot be read leaves the legacy system nothing either: it is being started, so the CSM runs.
void ClearLegacyRegion() {
  if (!gRootPointerCopy.address) return;
  const efi::Stored<Bytes> setup = efi::ReadStored(variables::kBoardSetup);
  const bool csmEnabled =
      setup.unreadable() ||
      (setup.found() && ReadSetupByte(setup.value(), SetupByte::kCsmState) == kCsmEnabled);
  if (!csmEnabled) return;
  SetLegacyRegionAccess(true);
  for (uint64_t i = 0; i < gRootPointerCopy.size; ++i) GetHardware().Write8(gRootPointerCopy.address + i, 0);
  SetLegacyRegionAccess(false);
}

}  // namespace zentor
