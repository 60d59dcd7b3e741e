#include "sim/hardware.h"

#include "sim/clock.h"
#include "sim/firmware.h"

namespace sim {
namespace {

constexpr uint16_t kCmosIndexPort = 0x72;
constexpr uint16_t kCmosDataPort = 0x73;
constexpr uint16_t kDelayPort = 0xEB;
constexpr uint16_t kResetPort = 0xCF9;
constexpr uint8_t kResetProcessor = 0x04;
constexpr uint8_t kFloatingBus = 0xFF;
constexpr uint64_t kPortAccessTime = efi::Milliseconds(1) / 1000;

Registers gRegisters;

template <typename Address>
uint8_t ByteAt(const std::map<Address, uint8_t>& bytes, Address address) {
  const auto found = bytes.find(address);
  return found == bytes.end() ? kFloatingBus : found->second;
}

class ModelHardware final : public zentor::Hardware {
 public:
  uint8_t In8(uint16_t port) override {
    Wait(kPortAccessTime);
    return port == kCmosDataPort ? gRegisters.extendedCmos[cmosIndex_] : ByteAt(gRegisters.ports, port);
  }

  void Out8(uint16_t port, uint8_t value) override {
    if (port != kDelayPort) gRegisters.portWrites.push_back({port, value});
    if (port == kCmosIndexPort) cmosIndex_ = value;
    if (port == kCmosDataPort) gRegisters.extendedCmos[cmosIndex_] = value;
    if (port == kResetPort && (value & kResetProcessor))
      gRT->ResetSystem(efi::ResetType::kCold, EFI_SUCCESS, 0, nullptr);
    Wait(kPortAccessTime);
  }

  uint64_t ReadMsr(uint32_t index) override { return gRegisters.msrs[index]; }
  void WriteMsr(uint32_t index, uint64_t value) override { gRegisters.msrs[index] = value; }
  zentor::CpuidResult Cpuid(uint32_t leaf) override { return gRegisters.cpuid[leaf]; }

  uint8_t Read8(uint64_t address) override { return ByteAt(gRegisters.memory, address); }
  void Write8(uint64_t address, uint8_t value) override { gRegisters.memory[address] = value; }

  uint32_t Read32(uint64_t address) override {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | Read8(address + i);
    return value;
  }

  void Write32(uint64_t address, uint32_t value) override {
    for (int i = 0; i < 4; ++i) Write8(address + i, value >> 8 * i);
  }

  uint64_t ReadTimeStampCounter() override { return ReadClock() * (kCyclesPerSecond / efi::Seconds(1)); }

 private:
  uint8_t cmosIndex_ = 0;
};

ModelHardware gHardware;

}  // namespace

Registers& GetRegisters() { return gRegisters; }

}  // namespace sim

zentor::Hardware& zentor::GetHardware() { return sim::gHardware; }
