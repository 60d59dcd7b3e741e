#include "platform/board/board_services.h"

#include <limits>

#include "base/byte_reader.h"
#include "base/format.h"
#include "efi/handles.h"
#include "engine/value_cache.h"
#include "include/board_setup.h"
#include "include/fan_variables.h"
#include "include/protocols/board_info.h"
#include "platform/board/fan_control.h"
#include "platform/board/text_colors.h"

namespace zentor {

BoardServices gBoardServices;

namespace {

constexpr size_t kCpuChannel = 0;
constexpr size_t kChassisChannel = 1;

constexpr const char16_t* kDimmLabels[] = {u"DIMM_A1", u"DIMM_B1"};

// The readings that need no warning.
struct NormalRange {
  int64_t low = std::numeric_limits<int64_t>::min();
  int64_t high = std::numeric_limits<int64_t>::max();
};

int64_t PlatformValue(uint32_t PlatformInfoProtocol::*field) {
  const auto* info = efi::Locate<PlatformInfoProtocol>();
  return info ? info->*field : 0;
}

int64_t Sensor(decltype(&SensorProtocol::ReadRpm) entry, SensorId sensor) {
  const auto* sensors = efi::Locate<SensorProtocol>();
  return sensors ? (sensors->*entry)(sensor) : 0;
}

std::u16string WithWarning(int64_t value, NormalRange range, const std::u16string& text) {
  return value < range.low || value > range.high ? kWarningColor + text : text;
}

std::u16string VoltageText(int64_t millivolts, NormalRange range) {
  return WithWarning(millivolts, range, Format(u"%d.%03d V", millivolts / 1000, millivolts % 1000));
}

std::u16string TemperatureText(int64_t celsius, NormalRange range) {
  return WithWarning(celsius, range, Format(u"%d°C", celsius));
}

std::u16string RatioText(int64_t thousandths) {
  std::u16string text = Format(u"%d.%03d", thousandths / 1000, thousandths % 1000);
  text.erase(text.find_last_not_of(u'0') + 1);
  if (text.back() == u'.') text.pop_back();
  return text + u'x';
}

std::u16string CpuNameText() {
  constexpr size_t kLineLength = 38;
  auto* processors = efi::Locate<ProcessorNameProtocol>();
  const ProcessorInfo* info = nullptr;
  if (!processors || Failed(processors->GetInfo(processors, 0, &info)) || !info) return u" ";
  std::u16string name = Format(u"%a", info->brand);
  const size_t lastBlank = name.rfind(u' ', kLineLength - 1);
  if (name.size() >= kLineLength && lastBlank != std::u16string::npos) name[lastBlank] = u'\n';
  return name;
}

BoardInfoText FanText(BoardValue fan, size_t channel) {
  constexpr int64_t kRpmPerLimitStep = 100;
  const int64_t rpm = GetBoardInfoValue(fan);
  if (rpm == 0) return {.text = std::u16string(kNormalColor) + kNotAvailable};
  // Code 0 turns the limit off.
  const uint8_t code =
      ByteReader(CachedVariableBytes(variables::kFanSettings)).Read<FanSettings>()[channel].lowerLimitCode;
  const NormalRange range = code ? NormalRange{.low = (code + 1) * kRpmPerLimitStep + 1} : NormalRange{};
  return {.text = WithWarning(rpm, range, Format(u"%d RPM", rpm)), .fanRpm = rpm};
}

std::u16string PlainText(BoardText id) {
  using enum BoardValue;
  const auto value = GetBoardInfoValue;
  switch (id) {
    case BoardText::kModelAndVersion:
      return Format(u"%a    BIOS Ver. %a%a", kBoardModel, kRunningBiosMajor, kRunningBiosMinor);
    case BoardText::kCpuName: return CpuNameText();
    case BoardText::kCpuClock: return Format(u"%d MHz", value(kCpuClockMhz));
    case BoardText::kReferenceClock:
      return Format(u"%d.%d MHz", value(kReferenceClockTenthsMhz) / 10, value(kReferenceClockTenthsMhz) % 10);
    case BoardText::kCpuRatio: return RatioText(value(kCpuRatioThousandths));
    case BoardText::kCoreVoltage: return VoltageText(value(kCoreMillivolts), {.high = 1630});
    case BoardText::kCpuTemperature: return TemperatureText(value(kCpuCelsius), {.high = 84});
    case BoardText::kBoardTemperature: return TemperatureText(value(kBoardCelsius), {.high = 59});
    case BoardText::kMemorySummary:
      return Format(u"%d MB (DDR4 %dMHz)", value(kMemoryMegabytes), value(kMemoryClockMhz));
    case BoardText::kMemoryClock: return Format(u"%d MHz", value(kMemoryClockMhz));
    case BoardText::kMemoryVoltage: return VoltageText(value(kMemoryMillivolts), {.high = 2000});
    case BoardText::kSecondMemoryVoltage: return VoltageText(0, {});
    case BoardText::kMemorySize: return Format(u"%d MB", value(kMemoryMegabytes));
    case BoardText::kRail3Voltage: return VoltageText(value(kRail3Millivolts), {2970, 3630});
    case BoardText::kRail5Voltage: return VoltageText(value(kRail5Millivolts), {4500, 5500});
    case BoardText::kRail12Voltage: return VoltageText(value(kRail12Millivolts), {10800, 13200});
    default: return {};
  }
}

}  // namespace

void InitBoardInfo() {
  LoadFanControlSettings();
  BuildSataPortList();
}

int64_t ReadRegulatorMillivolts(const efi::Guid& regulator) {
  uint64_t millivolts = 0;
  if (auto* voltage = static_cast<VoltageProtocol*>(efi::LocateInterface(regulator)))
    voltage->ReadMillivolts(&millivolts);
  return static_cast<int64_t>(millivolts);
}

int64_t GetBoardInfoValue(BoardValue id) {
  switch (id) {
    case BoardValue::kCpuClockMhz: return PlatformValue(&PlatformInfoProtocol::cpuClockMhz);
    case BoardValue::kReferenceClockTenthsMhz:
      return PlatformValue(&PlatformInfoProtocol::referenceClockTenthsMhz);
    case BoardValue::kCpuRatioThousandths: return PlatformValue(&PlatformInfoProtocol::cpuRatioThousandths);
    case BoardValue::kMemoryClockMhz: return PlatformValue(&PlatformInfoProtocol::memoryClockMhz);
    case BoardValue::kMemoryMegabytes: return PlatformValue(&PlatformInfoProtocol::memoryMegabytes);
    case BoardValue::kCpuCelsius:
      return Sensor(&SensorProtocol::ReadTenthsCelsius, SensorId::kCpuTemperature) / 10;
    case BoardValue::kBoardCelsius:
      return Sensor(&SensorProtocol::ReadTenthsCelsius, SensorId::kBoardTemperature) / 10;
    case BoardValue::kCoreMillivolts: return Sensor(&SensorProtocol::ReadMillivolts, SensorId::kCoreVoltage);
    case BoardValue::kRail12Millivolts:
      return Sensor(&SensorProtocol::ReadMillivolts, SensorId::kRail12Voltage);
    case BoardValue::kRail5Millivolts:
      return Sensor(&SensorProtocol::ReadMillivolts, SensorId::kRail5Voltage);
    case BoardValue::kRail3Millivolts:
      return Sensor(&SensorProtocol::ReadMillivolts, SensorId::kRail3Voltage);
    case BoardValue::kMemoryMillivolts: return ReadRegulatorMillivolts(kMemoryVoltageGuid);
    case BoardValue::kCpuFanRpm: return Sensor(&SensorProtocol::ReadRpm, SensorId::kCpuFan);
    case BoardValue::kChassisFanRpm: return Sensor(&SensorProtocol::ReadRpm, SensorId::kChassisFan);
    case BoardValue::kExtraFanRpm: return Sensor(&SensorProtocol::ReadRpm, SensorId::kNone);
  }
  return 0;
}

std::optional<BoardInfoText> GetMainPageInfoText(BoardText id) {
  if (CachedVariableBytes(variables::kBoardSetup).empty() ||
      CachedVariableBytes(variables::kFanSettings).empty())
    return std::nullopt;
  switch (id) {
    case BoardText::kCpuFan: return FanText(BoardValue::kCpuFanRpm, kCpuChannel);
    case BoardText::kChassisFan: return FanText(BoardValue::kChassisFanRpm, kChassisChannel);
    case BoardText::kExtraFan: return FanText(BoardValue::kExtraFanRpm, kCpuChannel);
    default: return BoardInfoText{.text = PlainText(id)};
  }
}

std::u16string GetDimmInfoText(size_t slot) {
  if (slot >= std::size(kDimmLabels)) return {};
  const std::u16string label = Format(u"%s%s: %s", kNormalColor, kDimmLabels[slot], kValueColor);
  const auto* slots = efi::Locate<MemorySlotProtocol>();
  if (!slots) return label;
  MemoryModule module{};
  if (Failed(slots->GetModule(slot, &module))) return label + kNotAvailable;
  const std::u16string name = ByteReader(BytesOf(module.name)).Utf16(std::size(module.name));
  return label + Format(u"%s %dMB %dMHz", name, module.megabytes, module.clockMhz);
}

bool IsSetupByte450Clear() {
  return ReadSetupByte(CachedVariableBytes(variables::kBoardSetup), SetupByte::kHideTooltips) == 0;
}

}  // namespace zentor
