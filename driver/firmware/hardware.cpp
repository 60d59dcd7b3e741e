// The Hardware interface on a real processor.
#include "include/hardware.h"

#include <cpuid.h>

#include "efi/handles.h"
#include "efi/processor.h"
#include "include/protocols/processor_identity.h"

namespace zentor {
namespace {

class ProcessorHardware final : public Hardware {
 public:
  uint8_t In8(uint16_t port) override { return efi::In8(port); }
  void Out8(uint16_t port, uint8_t value) override { efi::Out8(port, value); }

  uint64_t ReadMsr(uint32_t index) override { return MayUseMsrs() ? efi::ReadMsr(index) : 0; }
  void WriteMsr(uint32_t index, uint64_t value) override {
    if (MayUseMsrs()) efi::WriteMsr(index, value);
  }

  CpuidResult Cpuid(uint32_t leaf) override {
    CpuidResult result{};
    __get_cpuid_count(leaf, 0, &result.eax, &result.ebx, &result.ecx, &result.edx);
    if (auto* board = efi::Locate<ProcessorIdentityProtocol>()) board->AmendCpuid(leaf, &result);
    return result;
  }

  uint8_t Read8(uint64_t address) override { return *reinterpret_cast<volatile uint8_t*>(address); }
  uint32_t Read32(uint64_t address) override { return *reinterpret_cast<volatile uint32_t*>(address); }
  void Write8(uint64_t address, uint8_t value) override {
    *reinterpret_cast<volatile uint8_t*>(address) = value;
  }
  void Write32(uint64_t address, uint32_t value) override {
    *reinterpret_cast<volatile uint32_t*>(address) = value;
  }

  uint64_t ReadTimeStampCounter() override { return __builtin_ia32_rdtsc(); }

 private:
  // The registers that setup uses, and the values that it writes, belong to the board's processor family.
  // Under a hypervisor the processor can be any, and an access can fault.
  bool MayUseMsrs() {
    constexpr uint32_t kHypervisorPresent = 1u << 31;
    return !(Cpuid(1).ecx & kHypervisorPresent);
  }
};

ProcessorHardware gHardware;

}  // namespace

Hardware& GetHardware() { return gHardware; }

}  // namespace zentor
