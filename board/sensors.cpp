#include "board/information.h"
#include "efi/handles.h"
#include "include/protocols/board_info.h"

namespace board {
namespace {

using namespace zentor;

struct Reading {
  SensorId sensor;
  int32_t lowest;
  int32_t step;
};

constexpr Reading kReadings[] = {
    {SensorId::kCpuTemperature, 390, 10}, {SensorId::kBoardTemperature, 310, 2},
    {SensorId::kCpuFan, 1180, 14},        {SensorId::kChassisFan, 820, 5},
    {SensorId::kCoreVoltage, 1184, 8},    {SensorId::kRail3Voltage, 3296, 4},
    {SensorId::kRail5Voltage, 4980, 8},   {SensorId::kRail12Voltage, 11'952, 16},
};

// A load that rises and falls, one value for each second.
constexpr int32_t kLoad[] = {0, 1, 3, 2, 4, 6, 5, 3, 4, 2, 1, 2};

int32_t EFIAPI ReadSensor(SensorId sensor) {
  efi::Time now{};
  IgnoreError(gRT->GetTime(&now, nullptr));
  for (const Reading& reading : kReadings) {
    if (reading.sensor == sensor) return reading.lowest + reading.step * kLoad[now.second % std::size(kLoad)];
  }
  return 0;
}

template <uint64_t kMillivolts>
void EFIAPI ReadRegulator(uint64_t* millivolts) {
  *millivolts = kMillivolts;
}

SensorProtocol gSensors = {ReadSensor, ReadSensor, ReadSensor};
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
