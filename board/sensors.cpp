#include "board/fan_chip.h"
#include "board/information.h"
#include "efi/handles.h"
#include "include/protocols/board_info.h"

namespace board {
namespace {

using namespace zentor;

struct Drift {
  SensorId sensor;
  int32_t lowest;
  int32_t step;
};

constexpr Drift kDrifts[] = {
    {SensorId::kCpuTemperature, 390, 10}, {SensorId::kBoardTemperature, 310, 2},
    {SensorId::kCoreVoltage, 1184, 8},    {SensorId::kRail3Voltage, 3296, 4},
    {SensorId::kRail5Voltage, 4980, 8},   {SensorId::kRail12Voltage, 11'952, 16},
};

constexpr int32_t kTenthsPerDegree = 10;

// A load that rises and falls, one value for each second.
constexpr int32_t kLoad[] = {0, 1, 3, 2, 4, 6, 5, 3, 4, 2, 1, 2};

int32_t EFIAPI ReadSensor(SensorId sensor) {
  if (sensor == SensorId::kCpuFan || sensor == SensorId::kChassisFan) {
    const FanIndex fan = sensor == SensorId::kCpuFan ? FanIndex::kCpu : FanIndex::kChassis;
    return static_cast<int32_t>(FanSpeedRpm(fan, ReadSensor(SensorId::kCpuTemperature) / kTenthsPerDegree));
  }
  efi::Time now{};
  IgnoreError(gRT->GetTime(&now, nullptr));
  for (const Drift& drift : kDrifts) {
    if (drift.sensor == sensor) return drift.lowest + drift.step * kLoad[now.second % std::size(kLoad)];
  }
  return 0;
}

// Both fans follow the processor's temperature.
int32_t EFIAPI ReadFan(SensorId sensor) {
  if (sensor != SensorId::kCpuFan && sensor != SensorId::kChassisFan) return 0;
  const FanIndex fan = sensor == SensorId::kCpuFan ? FanIndex::kCpu : FanIndex::kChassis;
  return static_cast<int32_t>(FanSpeedRpm(fan, ReadSensor(SensorId::kCpuTemperature) / 10));
}

template <uint64_t kMillivolts>
void EFIAPI ReadRegulator(uint64_t* millivolts) {
  *millivolts = kMillivolts;
}

SensorProtocol gSensors = {ReadSensor, ReadSensor, ReadFan};
VoltageProtocol gMemoryRegulator = {ReadRegulator<1200>};
VoltageProtocol gCoreRegulator = {ReadRegulator<1192>};

}  // namespace

void InstallSensors() {
  efi::Handle handle = nullptr;
  IgnoreError(efi::Install(handle, gSensors));
  IgnoreError(efi::Install(handle, kMemoryVoltageGuid, &gMemoryRegulator));
  IgnoreError(efi::Install(handle, kVoltageSources[0].protocol, &gCoreRegulator));
}

}  // namespace board
