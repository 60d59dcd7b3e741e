// The model behind the Hardware interface: registers that hold what was written or what a test put there.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "include/hardware.h"

namespace sim {

struct Registers {
  struct PortWrite {
    uint16_t port;
    uint8_t value;

    friend bool operator==(const PortWrite&, const PortWrite&) = default;
  };

  std::map<uint16_t, uint8_t> ports;  // what a read gives; 0xFF where absent
  std::vector<PortWrite> portWrites;  // but for those to the delay port
  std::array<uint8_t, 256> extendedCmos{};
  std::map<uint32_t, uint64_t> msrs;
  std::map<uint32_t, zentor::CpuidResult> cpuid;
  std::map<uint64_t, uint8_t> memory;  // memory-mapped bytes; 0xFF where absent
};

Registers& GetRegisters();

// The time-stamp counter runs at 1 GHz.
inline constexpr uint64_t kCyclesPerSecond = 1'000'000'000;

}  // namespace sim
