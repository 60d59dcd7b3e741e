#include "board/live_texts.h"

#include "base/format.h"
#include "base/text.h"
#include "board/forms/main_forms.h"
#include "board/forms/readings.h"
#include "efi/handles.h"

namespace board {
namespace {

using namespace zentor;

constexpr uint64_t kIgnoreSensor = 1;

std::u16string ReadingText(const SensorProtocol& sensors, const Reading& reading) {
  if (reading.kind == ReadingKind::kFanSpeed) return Format(u"%d RPM", sensors.ReadRpm(reading.sensor));
  if (reading.kind == ReadingKind::kTemperature)
    return Format(u"%d°C", sensors.ReadTenthsCelsius(reading.sensor) / 10);
  const int32_t millivolts = sensors.ReadMillivolts(reading.sensor);
  return Format(u"%d.%03d V", millivolts / 1000, millivolts % 1000);
}

}  // namespace

void WriteInventoryTexts(const FormDriver& driver) {
  if (const auto* info = efi::Locate<PlatformInfoProtocol>()) {
    IgnoreError(driver.SetString(kProcessorSpeedString, Format(u"%d MHz", info->cpuClockMhz)));
    IgnoreError(driver.SetString(kMemorySizeString, Format(u"%d MB", info->memoryMegabytes)));
    IgnoreError(driver.SetString(kMemorySpeedString, Format(u"%d MHz", info->memoryClockMhz)));
  }
  auto* processors = efi::Locate<ProcessorNameProtocol>();
  if (const ProcessorInfo* processor = nullptr;
      processors && Succeeded(processors->GetInfo(processors, 0, &processor))) {
    IgnoreError(driver.SetString(kProcessorNameString, Widen(processor->brand)));
  }
  const auto* slots = efi::Locate<MemorySlotProtocol>();
  MemoryModule module{};
  for (uint16_t slot = 0; slots && Succeeded(slots->GetModule(slot, &module)); ++slot) {
    const std::u16string text = Format(u"%s %d MB %d MHz", module.name, module.megabytes, module.clockMhz);
    IgnoreError(driver.SetString(kFirstMemorySlotString + slot, text));
  }
}

void RefreshReading(const FormDriver& driver, const FormDriver::Call& call) {
  const size_t row = call.question - kFirstReadingQuestion;
  const auto* sensors = efi::Locate<SensorProtocol>();
  if (row >= std::size(kReadings) || !sensors || call.type != efi::IfrType::kUint8) return;
  const std::u16string text = ReadingText(*sensors, kReadings[row]);
  const char16_t shown = call.number() == kIgnoreSensor ? u'N' : u'Y';
  IgnoreError(
      driver.SetString(kFirstReadingString + row, Format(u"[:%c,%02X,W,,,,]%s", shown, text.size(), text)));
}

}  // namespace board
