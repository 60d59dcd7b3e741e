// The driver's side of efi::LibraryGuard: interrupts off, and FS pointing at a block with a stack canary.
#include <cstdint>

#include "efi/library_guard.h"
#include "efi/processor.h"

namespace efi {
namespace {

constexpr uint32_t kFsBaseMsr = 0xC0000100;
constexpr uint64_t kInterruptFlag = 0x200;

struct ThreadBlock {
  uint64_t unused[5];
  uint64_t canary;
};

ThreadBlock gThreadBlock;
uint64_t gFirmwareFsBase = 0;
bool gInterruptsWereOn = false;

}  // namespace

void EnterLibraryMode() {
  uint64_t flags;
  asm volatile("pushfq; popq %0; cli" : "=r"(flags) : : "memory");
  gInterruptsWereOn = flags & kInterruptFlag;
  if (gThreadBlock.canary == 0) gThreadBlock.canary = __builtin_ia32_rdtsc() << 8;
  gFirmwareFsBase = ReadMsr(kFsBaseMsr);
  WriteMsr(kFsBaseMsr, reinterpret_cast<uintptr_t>(&gThreadBlock));
}

void LeaveLibraryMode() {
  WriteMsr(kFsBaseMsr, gFirmwareFsBase);
  if (gInterruptsWereOn) asm volatile("sti" : : : "memory");
}

}  // namespace efi
