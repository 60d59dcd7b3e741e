// The system tuning profiles: presets for two of the board's overclocking settings.
#include "engine/save.h"
#include "engine/value_cache.h"
#include "include/board_setup.h"
#include "platform/board/board_services.h"

namespace zentor {
namespace {

constexpr efi::VariableName kOverclockSettings{u"VARSTORE_OCMR_SETTINGS_NAME",
                                               "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid};
constexpr size_t kPerformanceOffset = 8;
constexpr size_t kPowerSavingOffset = 13;

struct Tuning {
  std::byte powerSaving{};
  std::byte performance{};

  bool operator==(const Tuning&) const = default;
};

constexpr Tuning kPresets[] = {{.powerSaving = std::byte{1}}, {}, {.performance = std::byte{1}}};

std::optional<Tuning> gBaseline;

MutableByteSpan Setup() { return CachedVariableBytes(variables::kBoardSetup); }

std::optional<Tuning> CurrentTuning() {
  const ByteSpan settings = CachedVariableBytes(kOverclockSettings);
  if (settings.size() <= kPowerSavingOffset) return std::nullopt;
  return Tuning{settings[kPowerSavingOffset], settings[kPerformanceOffset]};
}

}  // namespace

uint8_t GetSystemTuningProfile() { return ReadSetupByte(Setup(), SetupByte::kTuningProfile); }

bool IsSystemTuningUnreadable() {
  for (const efi::VariableName& variable : {variables::kBoardSetup, kOverclockSettings}) {
    const auto index = FindVariableByName(variable);
    if (index && IsUnreadableVariable(*index)) return true;
  }
  return false;
}

Status SetSystemTuningProfile(uint8_t profile) {
  if (IsSystemTuningUnreadable()) return EFI_NOT_READY;
  if (profile == GetSystemTuningProfile()) return EFI_SUCCESS;
  if (!WriteSetupByte(Setup(), SetupByte::kTuningProfile, profile)) return EFI_NOT_FOUND;
  ApplySystemTuningProfile();
  gResetRequired = true;
  return EFI_SUCCESS;
}

void ApplySystemTuningProfile() {
  const uint8_t profile = GetSystemTuningProfile();
  if (profile >= std::size(kPresets) || !CurrentTuning()) return;
  const MutableByteSpan settings = CachedVariableBytes(kOverclockSettings);
  settings[kPowerSavingOffset] = kPresets[profile].powerSaving;
  settings[kPerformanceOffset] = kPresets[profile].performance;
  SaveSystemTuningBaseline();
}

// Settings that cannot be read are not settings that were edited.
void SyncSystemTuningProfile() {
  if (IsSystemTuningUnreadable()) return;
  if (!gBaseline) SaveSystemTuningBaseline();
  if (CurrentTuning() != gBaseline) WriteSetupByte(Setup(), SetupByte::kTuningProfile, kCustomTuningProfile);
}

void SaveSystemTuningBaseline() { gBaseline = CurrentTuning(); }

}  // namespace zentor
