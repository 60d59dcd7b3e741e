// The only way in which the product touches the machine without going through the firmware.
// The driver binds it to the processor's instructions, the simulator to a model.
#pragma once

#include <cstdint>

namespace zentor {

struct CpuidResult {
  uint32_t eax;
  uint32_t ebx;
  uint32_t ecx;
  uint32_t edx;
};

class Hardware {
 public:
  virtual uint8_t In8(uint16_t port) = 0;
  virtual void Out8(uint16_t port, uint8_t value) = 0;

  virtual uint64_t ReadMsr(uint32_t index) = 0;
  virtual void WriteMsr(uint32_t index, uint64_t value) = 0;
  virtual CpuidResult Cpuid(uint32_t leaf) = 0;

  // Memory-mapped registers.
  virtual uint8_t Read8(uint64_t address) = 0;
  virtual uint32_t Read32(uint64_t address) = 0;
  virtual void Write8(uint64_t address, uint8_t value) = 0;
  virtual void Write32(uint64_t address, uint32_t value) = 0;

  virtual uint64_t ReadTimeStampCounter() = 0;

 protected:
  ~Hardware() = default;
};

Hardware& GetHardware();

}  // namespace zentor
