// Reads the memory timings and voltages in effect, which the pages show beside the settings for them.
#include <algorithm>
#include <span>

#include "base/format.h"
#include "include/hardware.h"
#include "include/protocols/board_info.h"
#include "platform/board/board_registers.h"
#include "platform/board/board_services.h"
#include "platform/board/memory_timing_tables.h"

namespace zentor {
namespace {

constexpr uint8_t kFamily15Type = 1;
constexpr uint8_t kLastFamily17Type = 5;
constexpr uint8_t kTypesWithChannelALow[] = {3, 4};

constexpr PciFunction kAddressMap{0, 0x18, 1};
constexpr uint32_t kControllerSelect = 0x10C;
constexpr uint32_t kControllerSelectMask = 0x7;

constexpr PciFunction kMemoryController{0, 0x18, 2};
constexpr uint32_t kChipSelects[] = {0x40, 0x48};
constexpr uint32_t kIndirectIndex = 0x98;
constexpr uint32_t kIndirectData = 0x9C;
constexpr uint32_t kIndirectDone = 0x80000000;
constexpr int kIndirectPolls = 10'000;

constexpr PciFunction kRootComplex{};
constexpr uint32_t kSmnIndex = 0xB8;
constexpr uint32_t kSmnData = 0xBC;
constexpr uint32_t kLowChannelBlock = 0x50000;
constexpr uint32_t kHighChannelBlock = 0x150000;
constexpr uint32_t kChannelClock = 0x200;
constexpr uint32_t kChannelClockMask = 0x7F;

uint32_t Read(PciFunction at, uint32_t reg) { return GetHardware().Read32(PciConfigAddress(at, reg)); }
void Write(PciFunction at, uint32_t reg, uint32_t value) {
  GetHardware().Write32(PciConfigAddress(at, reg), value);
}

template <typename Row>
const Row* FindRow(std::span<const Row> table, uint16_t promptId) {
  for (const Row& row : table) {
    if (row.promptId == promptId) return &row;
  }
  return nullptr;
}

const TimingField* FindField(std::span<const TimingField> table, uint16_t promptId) {
  return FindRow(table, promptId);
}

std::u16string TimingText(const TimingField& field, uint32_t value, bool channelB) {
  return Format(u"%5d",
                (value >> (field.shift + (channelB ? field.channelBShift : 0)) & field.mask) + field.bias);
}

// False when that channel has no memory.
bool SelectFamily15Channel(bool channelB) {
  Write(kAddressMap, kControllerSelect,
        (Read(kAddressMap, kControllerSelect) & ~kControllerSelectMask) | channelB);
  return Read(kMemoryController, kChipSelects[0]) != 0 || Read(kMemoryController, kChipSelects[1]) != 0;
}

// 0 when the controller does not answer.
uint32_t ReadIndirect(uint32_t index) {
  Write(kMemoryController, kIndirectIndex, index);
  for (int poll = 0; poll < kIndirectPolls; ++poll) {
    if (Read(kMemoryController, kIndirectIndex) & kIndirectDone)
      return Read(kMemoryController, kIndirectData);
  }
  return 0;
}

std::u16string ImpedanceText(const TimingField& field, std::span<const Impedance> impedances) {
  const uint32_t code = ReadIndirect(field.reg) & field.mask;
  for (const Impedance& impedance : impedances) {
    if (impedance.code == code) return Format(u"%5s", impedance.ohms);
  }
  return Format(u"%5d", 0);
}

std::u16string Family15Text(uint16_t promptId, bool channelB) {
  if (!SelectFamily15Channel(channelB)) return {};
  if (const auto* field = FindField(kFamily15Timings, promptId)) {
    return TimingText(*field, Read(kMemoryController, field->reg), channelB);
  }
  if (const auto* field = FindField(kFamily15DriveStrengths, promptId))
    return ImpedanceText(*field, kDriveStrengths);
  if (const auto* field = FindField(kFamily15Terminations, promptId))
    return ImpedanceText(*field, kTerminations);
  return {};
}

uint32_t ReadSmn(uint32_t address) {
  Write(kRootComplex, kSmnIndex, address);
  return Read(kRootComplex, kSmnData);
}

std::u16string Family17Text(uint8_t type, uint16_t promptId, bool channelB) {
  const bool channelAIsLow =
      std::count(std::begin(kTypesWithChannelALow), std::end(kTypesWithChannelALow), type) != 0;
  const uint32_t block = channelAIsLow != channelB ? kLowChannelBlock : kHighChannelBlock;
  const TimingField* field = FindField(kFamily17Timings, promptId);
  if (!field || !(ReadSmn(block + kChannelClock) & kChannelClockMask)) return {};
  return TimingText(*field, ReadSmn(block + field->reg), channelB);
}

bool IsFamily17(uint8_t type) { return type > kFamily15Type && type <= kLastFamily17Type; }

std::u16string ChannelText(uint16_t promptId, bool channelB) {
  const uint8_t type = ReadPlatformTypeByte();
  if (type == kFamily15Type) return Family15Text(promptId, channelB);
  return IsFamily17(type) ? Family17Text(type, promptId, channelB) : u"";
}

std::u16string VoltageText(uint16_t promptId) {
  const auto* source = FindRow<VoltageSource>(kVoltageSources, promptId);
  const int64_t millivolts = source ? ReadRegulatorMillivolts(source->protocol) : 0;
  return Format(u"%d.%03dV", millivolts / 1000, millivolts % 1000);
}

}  // namespace

std::optional<TimingKind> IsMemoryTimingQuestion(uint16_t promptId) {
  const bool family15Has = FindField(kFamily15Timings, promptId) ||
                           FindField(kFamily15DriveStrengths, promptId) ||
                           FindField(kFamily15Terminations, promptId);
  const uint8_t type = ReadPlatformTypeByte();
  if ((type == kFamily15Type && family15Has) || (IsFamily17(type) && FindField(kFamily17Timings, promptId))) {
    return TimingKind::kPerChannel;
  }
  if (FindRow<VoltageSource>(kVoltageSources, promptId)) return TimingKind::kVoltage;
  return std::nullopt;
}

std::u16string GetMemoryTimingText(uint16_t promptId, TimingColumn column) {
  switch (column) {
    case TimingColumn::kChannelA:
    case TimingColumn::kChannelB: return ChannelText(promptId, column == TimingColumn::kChannelB);
    case TimingColumn::kRank: return Format(u"%3d", 0);
    case TimingColumn::kVoltage: return VoltageText(promptId);
    default: return {};
  }
}

}  // namespace zentor
