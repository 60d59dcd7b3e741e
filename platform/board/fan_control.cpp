#include "platform/board/fan_control.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "efi/handles.h"
#include "engine/value_cache.h"
#include "include/fan_variables.h"
#include "include/hardware.h"
#include "include/protocols/platform_registers.h"
#include "platform/board/board_services.h"
#include "platform/board/fan_programming.h"

namespace zentor {
namespace {

constexpr size_t kVariantA = 0;
constexpr size_t kVariantB = 1;
constexpr PerFanVariant<int> kUncalibratedMinimumDuty = {51, 153};
constexpr PerFanVariant<FanCalibration> kCalibrationOf = {FanCalibration::kVariantA,
                                                          FanCalibration::kVariantB};
constexpr int kManualPointGap = 5;
constexpr FanCurve kFullSpeedCurve = {.celsius = {0, 100, 100, 100, 100},
                                      .duties = {kFullDuty, kFullDuty, kFullDuty, kFullDuty, kFullDuty}};

constexpr uint64_t kChassisFanTypeAddress = 0xFEC30000;
constexpr uint64_t kChassisFanOutputAddress = 0xFEC30008;
constexpr uint32_t kChassisFanTypeBit = 1 << 3;

PerFanChannel<PerFanVariant<FanCurveTable>> gVariantTables;
PerFanChannel<FanCurveTable> gCurrentTables;

constexpr size_t IndexOf(FanVariant variant) { return variant == FanVariant::kB ? kVariantB : kVariantA; }

template <typename Record>
std::optional<Record> ReadRecord(ByteSpan bytes) {
  if (bytes.size() < sizeof(Record)) return std::nullopt;
  Record record;
  std::memcpy(&record, bytes.data(), sizeof(Record));
  return record;
}

// Set by a load when a variable that chose a fan's kind or its lowest duty could not be read: the tables
// then hold a guess, which may not drive the fans nor be kept as the user's choice.
bool gFanFactsUnreadable = false;

// A record that is missing or short counts as missing. One that cannot be read does too, and marks the load
// as a guess when its value decides the curves.
template <typename Record>
std::optional<Record> ReadStoredRecord(const efi::VariableName& variable) {
  const efi::Stored<Bytes> stored = efi::ReadStored(variable);
  if (stored.unreadable()) gFanFactsUnreadable = true;
  return ReadRecord<Record>(stored.found() ? stored.value() : Bytes());
}

// How much hotter than it is the processor reports itself.
int ReadCpuCelsiusOffset() {
  auto* registers = efi::Locate<PlatformRegisterProtocol>();
  uint64_t version = 0;
  uint8_t offset = 0;
  if (!registers || Failed(registers->GetVersion(registers, &version))) return 0;
  return Failed(registers->Read(registers, PlatformRegister::kCpuTemperatureOffset, &offset)) ? 0 : offset;
}

FanCurve StandardCurve(const FanCurveConfig::Curve& config) {
  FanCurve curve;
  std::copy(config.celsius.begin(), config.celsius.end(), curve.celsius.begin());
  std::copy(config.duties.begin(), config.duties.end(), curve.duties.begin());
  curve.duties.back() = kFullDuty;
  return curve;
}

void FillPresets(FanCurveTable& table, const FanCurveConfig& config, size_t variant, int celsiusOffset) {
  table.standard = StandardCurve(config.standard[FanIndexOf(table.type)][variant]);
  table.standard.celsius[1] -= celsiusOffset;
  if (variant == kVariantA) table.standard.celsius[2] -= celsiusOffset;

  table.turbo = table.silent = table.standard;
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    table.turbo.celsius[i] -= config.decrements[variant][i];
    table.silent.celsius[i] += config.increments[variant][i];
  }
  table.fullSpeed = kFullSpeedCurve;
}

void FillManualCurve(FanCurveTable& table, const FanChannelSettings& settings, size_t variant) {
  table.manual = {.celsius = {table.manualStartCelsius, settings.point1Celsius[variant],
                              settings.point2Celsius[variant], settings.point3Celsius, kMaxManualCelsius},
                  .duties = {table.minimumDuty, PercentToDuty(settings.point1Percent[variant]),
                             PercentToDuty(settings.point2Percent[variant]),
                             PercentToDuty(settings.point3Percent), kFullDuty}};
  ClampFanCurvePoints(table.manual.celsius, kMaxManualCelsius, table.manualStartCelsius);
}

size_t FittedVariant(size_t fan, FanControlMode mode) {
  if (mode == FanControlMode::kVariantB) return kVariantB;
  if (mode != FanControlMode::kFullSpeed && mode != FanControlMode::kDetectType) return kVariantA;
  const auto detection = ReadStoredRecord<FanDetection>(variables::kFanDetection);
  return detection && detection->channels[fan].type == FanDetection::kVariantBType ? kVariantB : kVariantA;
}

// The data are read only for the variant that the flags name: only then do they decide.
std::optional<int> CalibratedMinimumDuty(size_t fan, size_t variant) {
  const auto flags = ReadStoredRecord<PerFanChannel<FanCalibration>>(variables::kFanCalibrationFlags);
  if (!flags || (*flags)[fan] != kCalibrationOf[variant]) return std::nullopt;
  const auto percent = ReadStoredRecord<PerFanChannel<uint8_t>>(variables::kFanCalibrationData);
  if (!percent) return std::nullopt;
  return PercentToDuty((*percent)[fan]);
}

void LoadChannel(FanCurveType type, const FanChannelSettings& settings, const FanCurveConfig& config) {
  const size_t fan = FanIndexOf(type);
  const bool cpu = type == FanCurveType::kCpu;
  const int celsiusOffset = cpu ? ReadCpuCelsiusOffset() : 0;
  const size_t fitted = FittedVariant(fan, settings.mode);
  const FanProfile profile =
      settings.mode == FanControlMode::kFullSpeed ? FanProfile::kFullSpeed : FanProfile{settings.profile};

  for (const size_t variant : {kVariantA, kVariantB}) {
    const bool canStop = !cpu && variant == kVariantB;
    FanCurveTable& table = gVariantTables[fan][variant];
    table = {};
    table.type = type;
    table.profile = profile;
    table.variant = cpu ? FanVariant::kNoChoice : static_cast<FanVariant>(variant);
    table.fanStopAvailable = canStop;
    table.fanStop = canStop && settings.fanStop != 0;
    table.minimumDuty = kUncalibratedMinimumDuty[variant];
    if (variant == fitted)
      table.minimumDuty = CalibratedMinimumDuty(fan, variant).value_or(table.minimumDuty);
    FillPresets(table, config, variant, celsiusOffset);
    FillManualCurve(table, settings, variant);
  }
  gCurrentTables[fan] = gVariantTables[fan][fitted];
}

void ChangeChassisFanTypeBit(uint64_t address, bool set) {
  const uint32_t value = GetHardware().Read32(address);
  GetHardware().Write32(address, set ? value | kChassisFanTypeBit : value & ~kChassisFanTypeBit);
}

void StoreManualCurve(FanChannelSettings& settings, const FanCurve& curve, size_t variant, int minimumDuty) {
  settings.point1Celsius[variant] = curve.celsius[1];
  settings.point2Celsius[variant] = curve.celsius[2];
  settings.point3Celsius = std::min(curve.celsius[3], kMaxManualCelsius);
  settings.point1Percent[variant] = DutyToPercent(std::max(curve.duties[1], minimumDuty));
  settings.point2Percent[variant] = DutyToPercent(curve.duties[2]);
  settings.point3Percent =
      curve.duties[3] < minimumDuty ? kFullPercent : std::min(DutyToPercent(curve.duties[3]), kFullPercent);
}

// The table's profile and manual curve go into the cached variable, if the board has it.
void StoreChoice(const FanCurveTable& table, size_t variant) {
  const MutableByteSpan cached = CachedVariableBytes(variables::kFanSettings);
  auto all = ReadRecord<FanSettings>(cached);
  if (!all) return;

  FanChannelSettings& settings = (*all)[FanIndexOf(table.type)];
  if (table.profile == FanProfile::kFullSpeed) {
    settings.mode = FanControlMode::kFullSpeed;
  } else {
    settings.mode = variant == kVariantB ? FanControlMode::kVariantB : FanControlMode::kVariantA;
    settings.profile = static_cast<uint8_t>(table.profile);
  }
  if (table.profile == FanProfile::kManual) {
    StoreManualCurve(settings, table.manual, variant, table.minimumDuty);
    if (table.fanStopAvailable) settings.fanStop = table.fanStop;
  }
  std::memcpy(cached.data(), &*all, sizeof(FanSettings));
}

}  // namespace

// The user's choices and the profiles' curves: together they are what the fans run.
constexpr std::array kFanControlVariables{variables::kFanSettings, variables::kFanCurveConfig};

void LoadFanControlSettings() {
  for (const efi::VariableName& variable : kFanControlVariables) {
    if (const auto index = FindVariableByName(variable)) IgnoreError(ReadAgainIfUnreadable(*index));
  }
  const auto settings =
      ReadRecord<FanSettings>(CachedVariableBytes(variables::kFanSettings)).value_or(kDefaultFanSettings);
  const auto config = ReadRecord<FanCurveConfig>(CachedVariableBytes(variables::kFanCurveConfig))
                          .value_or(kDefaultFanCurveConfig);
  gFanFactsUnreadable = false;
  for (const FanCurveType type : {FanCurveType::kCpu, FanCurveType::kChassis}) {
    LoadChannel(type, settings[FanIndexOf(type)], config);
  }
  gBoardServices.fanCount = kFanChannelCount;

  // Each installation tells those who listen that the tables are new.
  static efi::Handle handle = nullptr;
  void* tables = gCurrentTables.data();
  IgnoreError(handle ? gBS->ReinstallProtocolInterface(handle, &kFanCurveTablesGuid, tables, tables)
                     : efi::Install(handle, kFanCurveTablesGuid, tables));
}

bool AreFanSettingsUnreadable() {
  return gFanFactsUnreadable ||
         std::ranges::any_of(kFanControlVariables, [](const efi::VariableName& variable) {
           const auto index = FindVariableByName(variable);
           return index && IsUnreadableVariable(*index);
         });
}

const FanCurveTable& CurrentFanTable(FanCurveType type) { return gCurrentTables[FanIndexOf(type)]; }

void SelectFanCurveTables(FanCurveType type, FanVariant variant) {
  if (AreFanSettingsUnreadable()) return;
  if (type == FanCurveType::kChassis) {
    ChangeChassisFanTypeBit(kChassisFanTypeAddress, variant == FanVariant::kB);
    if (variant == FanVariant::kB) ChangeChassisFanTypeBit(kChassisFanOutputAddress, false);
  }
  gCurrentTables[FanIndexOf(type)] = gVariantTables[FanIndexOf(type)][IndexOf(variant)];
}

void ApplyFanProfile(FanCurveType type, FanProfile profile, const FanCurve& manual, FanVariant variant,
                     bool fanStop) {
  if (AreFanSettingsUnreadable()) return;
  FanCurveTable& current = gCurrentTables[FanIndexOf(type)];
  FanCurveTable& chosen = gVariantTables[FanIndexOf(type)][IndexOf(variant)];
  if (variant == FanVariant::kNoChoice) chosen.variant = FanVariant::kA;

  current.profile = profile;
  if (profile == FanProfile::kManual) {
    current.manual = chosen.manual = manual;
    current.fanStop = chosen.fanStop = fanStop && chosen.fanStopAvailable;
  }
  StoreChoice(current, IndexOf(variant));
  ProgramFanCurve(chosen, profile);
}

void ClampFanCurvePoints(FanPoints& celsius, int limit, int start) {
  celsius[0] = start;
  for (size_t i = 1; i < kFanCurvePoints; ++i) {
    celsius[i] = std::max(celsius[i], start + kManualPointGap * static_cast<int>(i - 1));
  }
  celsius[4] = std::min(celsius[4], limit);
  celsius[3] = std::min(celsius[3], celsius[4]);
  celsius[2] = std::min(celsius[2], celsius[3] - kManualPointGap);
  celsius[1] = std::min(celsius[1], celsius[2] - kManualPointGap);
}

}  // namespace zentor
