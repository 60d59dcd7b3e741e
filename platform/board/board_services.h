// What the graphical pages show about the board: its model, processor and memory, live readings, what
// is plugged in where, and the system tuning profile. Texts may carry colour escapes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "efi/types.h"

namespace zentor {

inline constexpr char kBoardModel[] = "Q610M-ORIOLE";
inline constexpr char kRunningBiosMajor[] = "12";
inline constexpr char kRunningBiosMinor[] = "01";
inline constexpr char kRunningBiosDate[] = "04/25/2019";

// What this board has. A different board differs here and in the functions below, not in the pages.
struct BoardServices {
  size_t fanCount = 0;  // Set by LoadFanControlSettings.
  size_t dimmSlotCount = 2;
  size_t easyPageFanCount = 2;
  size_t sataPortCount = 5;
  bool hasRaidTool = false;
  bool (*isRaidToolEnabled)() = [] { return false; };
  void (*setRaidToolEnabled)(bool) = [](bool) {};
};
extern BoardServices gBoardServices;

// Loads the fan settings and lists the drives. Called once at setup entry.
void InitBoardInfo();

enum class BoardValue {
  kCpuClockMhz = 0,
  kReferenceClockTenthsMhz = 1,
  kCpuRatioThousandths = 2,
  kCoreMillivolts = 3,
  kCpuCelsius = 4,
  kBoardCelsius = 5,
  kMemoryClockMhz = 7,
  kMemoryMillivolts = 8,
  kMemoryMegabytes = 10,
  kRail12Millivolts = 11,
  kRail5Millivolts = 12,
  kRail3Millivolts = 13,
  kCpuFanRpm = 14,
  kChassisFanRpm = 15,
  kExtraFanRpm = 19,
};
// 0 when the source is absent.
int64_t GetBoardInfoValue(BoardValue id);

// The output of the regulator with this protocol; 0 when the board has none.
int64_t ReadRegulatorMillivolts(const efi::Guid& regulator);

enum class BoardText {
  kModelAndVersion = 0,
  kCpuName = 1,
  kCpuClock = 2,
  kReferenceClock = 3,
  kCpuRatio = 4,
  kCoreVoltage = 5,
  kCpuTemperature = 6,
  kBoardTemperature = 7,
  kMemorySummary = 8,
  kMemoryClock = 9,
  kMemoryVoltage = 10,
  kSecondMemoryVoltage = 11,
  kMemorySize = 12,
  kRail3Voltage = 13,
  kRail5Voltage = 14,
  kRail12Voltage = 15,
  kCpuFan = 16,
  kChassisFan = 17,
  kExtraFan = 21,
};
struct BoardInfoText {
  std::u16string text;  // Empty for an id that this board has no text for.
  int64_t fanRpm = 0;
};
// Nothing while the board's variables are not in the value cache: the page keeps what it shows.
std::optional<BoardInfoText> GetMainPageInfoText(BoardText id);

std::u16string GetDimmInfoText(size_t slot);

void BuildSataPortList();
std::u16string GetSataPortInfoText(size_t port);

// Profiles 0 to 2 are presets; kCustomTuningProfile stands for settings that match none of them.
inline constexpr uint8_t kCustomTuningProfile = 3;
inline constexpr uint8_t kTuningProfileCount = 4;
uint8_t GetSystemTuningProfile();
// The profile is kept in "Setup" and stands for two of the overclocking settings: when either variable
// could not be read there is no profile to show, nor one that may be stored.
bool IsSystemTuningUnreadable();
// Stores and applies a different profile, which then needs a reset. Refused while the profile or its
// settings cannot be read.
efi::Status SetSystemTuningProfile(uint8_t profile);
void ApplySystemTuningProfile();
// Makes the profile "custom" when its settings were edited since the baseline was taken.
void SyncSystemTuningProfile();
void SaveSystemTuningBaseline();

// Questions of the board's forms that show the value in effect beside the chosen one.
enum class TimingKind : uint8_t { kPerChannel = 1, kVoltage = 255 };
enum class TimingColumn : uint8_t {
  kChannelA = 0,
  kChannelB = 1,
  kChannelC = 2,
  kChannelD = 3,
  kRank = 4,
  kVoltage = 255
};
std::optional<TimingKind> IsMemoryTimingQuestion(uint16_t promptId);
std::u16string GetMemoryTimingText(uint16_t promptId, TimingColumn column);

// The board's tooltip switch: true when item tooltips are shown.
bool IsSetupByte450Clear();

}  // namespace zentor
