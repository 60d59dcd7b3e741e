// The protocols through which the board's drivers report clocks, readings and what is plugged in.
#pragma once

#include <cstdint>

#include "efi/types.h"

namespace zentor {

struct PlatformInfoProtocol {
  static constexpr efi::Guid kGuid = "C95F8BD2-6C07-488D-95D3-603597ACFABF"_guid;

  uint32_t cpuClockMhz;
  uint32_t referenceClockTenthsMhz;
  uint32_t cpuRatioThousandths;
  uint32_t memoryClockMhz;
  uint32_t memoryMegabytes;
};

enum class SensorId : uint32_t {
  kNone = 0,
  kCpuTemperature = 2401,
  kBoardTemperature = 2403,
  kCpuFan = 2405,
  kChassisFan = 2407,
  kCoreVoltage = 2409,
  kRail3Voltage = 2411,
  kRail5Voltage = 2413,
  kRail12Voltage = 2415,
};

struct SensorProtocol {
  static constexpr efi::Guid kGuid = "4F52A445-7682-45AB-CEB2-152E0C2DB4E6"_guid;

  int32_t(EFIAPI* ReadTenthsCelsius)(SensorId sensor);
  int32_t(EFIAPI* ReadMillivolts)(SensorId sensor);
  int32_t(EFIAPI* ReadRpm)(SensorId sensor);
};

// Each regulator has a GUID of its own.
struct VoltageProtocol {
  void(EFIAPI* ReadMillivolts)(uint64_t* millivolts);
};

struct VoltageSource {
  uint16_t promptId;  // Of the board's question that sets this voltage.
  efi::Guid protocol;
};
inline constexpr efi::Guid kMemoryVoltageGuid = "6895BF48-92A7-4AAE-BDC8-7E8B1231C4FF"_guid;
inline constexpr VoltageSource kVoltageSources[] = {
    {1839, "2AE82C66-56F0-47CC-AC88-6413DF3D2B13"_guid},
    {1865, "6AFC9097-9A43-4BDC-80BF-487167967DB8"_guid},
    {1938, kMemoryVoltageGuid},
    {1941, "D9E31335-3EAE-43A0-927D-353E730E9C02"_guid},
    {1944, "7A820971-026C-4413-8509-D128274A2B7B"_guid},
    {1947, "100B7135-7E0D-4F78-A011-5CBD6839E92A"_guid},
    {1951, "9655D846-8F47-4C1C-BC18-97C1837393AE"_guid},
    {1959, "BA096440-09FB-4703-A9FB-10EF9CA40778"_guid},
    {1961, "B5C460EC-F065-4B46-A46C-57A579B0BDA3"_guid},
};

struct ProcessorInfo {
  uint64_t reserved[2];
  const char* brand;
};

struct ProcessorNameProtocol {
  static constexpr efi::Guid kGuid = "F109F361-370C-4D9C-B1AB-7CA2D4C8B3FF"_guid;

  efi::Status(EFIAPI* GetInfo)(ProcessorNameProtocol* self, uint64_t processor, const ProcessorInfo** info);
};

struct MemoryModule {
  char16_t name[52];
  uint64_t megabytes;
  uint64_t clockMhz;
};

struct MemorySlotProtocol {
  static constexpr efi::Guid kGuid = "2B1A35EE-E799-40B4-A7BB-B3EA3535D1C7"_guid;

  // Fails for an empty slot.
  efi::Status(EFIAPI* GetModule)(uint64_t slot, MemoryModule* module);
};

struct ChipsetLink {
  uint8_t reserved[29];
  uint8_t bridgeIndex;  // Which of the processor's bridges leads to the chipset; 0xFF for none.
};

struct ProcessorBridgeProtocol {
  static constexpr efi::Guid kGuid = "DB4A79AC-5BBB-4625-A69E-FEBF9D6D95EB"_guid;

  uint64_t reserved[3];
  const ChipsetLink* link;
};

}  // namespace zentor
