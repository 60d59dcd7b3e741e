// The driver's allocator, with an event that allocates at each instruction of a malloc and of a free, as
// an event function that the firmware's timer interrupt runs may. The processor is stepped one instruction
// at a time; its interrupt flag is this test's, and an event that comes while it is clear waits until it
// is set again.
#include "efi/runtime/heap.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <ucontext.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "sim/memory.h"
#include "tests/support/machine.h"

namespace {

volatile sig_atomic_t gInterruptsEnabled = 1;

}  // namespace

// The processor's side of the allocator, here.
bool efi::MaskInterrupts() {
  const bool wereEnabled = gInterruptsEnabled != 0;
  gInterruptsEnabled = 0;
  return wereEnabled;
}

namespace zentor {
namespace {

constexpr uint64_t kTrapFlag = 0x100;
constexpr size_t kSize = 40;         // a small block, of a class that only this test uses
constexpr size_t kCarvedSize = 200;  // another, which is never freed, so that it is always carved
constexpr size_t kLargeSize = 4096;  // from the pool
constexpr size_t kMostLive = 1 << 14;

// Every block that is handed out and not yet freed; a second hand-out of one is the fault looked for.
// Fixed storage, as the event uses it from the signal handler.
std::array<void*, kMostLive> gLive;
size_t gLiveCount = 0;
volatile sig_atomic_t gHandedOutTwice = 0;

void Own(void* block) {
  if (!block) return;
  if (std::find(gLive.begin(), gLive.begin() + gLiveCount, block) != gLive.begin() + gLiveCount)
    gHandedOutTwice = 1;
  else if (gLiveCount < kMostLive)
    gLive[gLiveCount++] = block;
}

void Disown(void* block) {
  auto* end = gLive.begin() + gLiveCount;
  auto* found = std::find(gLive.begin(), end, block);
  if (found != end) *found = gLive[--gLiveCount];
}

void* Allocate(size_t size) {
  void* block = efi::AllocateBlock(size);
  Own(block);
  return block;
}

void Free(void* block) {
  Disown(block);
  efi::FreeBlock(block);
}

// What an event function does: takes a block of the class that the interrupted code uses, and keeps it
// until that code has returned.
size_t gEventSize = kSize;
std::array<void*, kMostLive / 2> gEventBlocks;
size_t gEventBlockCount = 0;
int gEventsRun = 0;

void RunEvent() {
  ++gEventsRun;
  void* block = Allocate(gEventSize);
  if (block && gEventBlockCount < gEventBlocks.size()) gEventBlocks[gEventBlockCount++] = block;
}

// A class that is never freed is always carved: its blocks are only forgotten.
void GiveBack(void* block, bool free) { free ? Free(block) : Disown(block); }

volatile sig_atomic_t gEventWaiting = 0;

void Interrupt() {
  if (gInterruptsEnabled) {
    RunEvent();
  } else {
    gEventWaiting = 1;
  }
}

}  // namespace
}  // namespace zentor

void efi::EnableInterrupts() {
  gInterruptsEnabled = 1;
  if (!zentor::gEventWaiting) return;
  zentor::gEventWaiting = 0;
  zentor::Interrupt();
}

namespace zentor {
namespace {

// An event comes at each instruction of the code under the step, but for those of the pool: that keeps
// events out by its own task priority, and on the host it is the C library's.
volatile sig_atomic_t gStepping = 0;
long gSteps = 0;

void OnStep(int, siginfo_t*, void* context) {
  auto& flags = static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_EFL];
  if (!gStepping) {
    flags &= ~kTrapFlag;
    return;
  }
  ++gSteps;
  Interrupt();
}

void SetTrapFlag() { asm volatile("pushfq; orq %0, (%%rsp); popfq" : : "i"(kTrapFlag) : "memory", "cc"); }
// Gives whether it was set: the event's own calls, in the signal handler, run without it.
bool ClearTrapFlag() {
  uint64_t flags;
  asm volatile("pushfq; popq %0" : "=r"(flags));
  asm volatile("pushfq; andq %0, (%%rsp); popfq" : : "i"(~kTrapFlag) : "memory", "cc");
  return flags & kTrapFlag;
}

decltype(efi::BootServices::AllocatePool) gPoolAllocate;
decltype(efi::BootServices::FreePool) gPoolFree;

efi::Status EFIAPI AllocateInPool(efi::MemoryType type, size_t size, void** buffer) {
  const bool stepping = ClearTrapFlag();
  const efi::Status status = gPoolAllocate(type, size, buffer);
  if (stepping) SetTrapFlag();
  return status;
}

efi::Status EFIAPI FreeInPool(void* buffer) {
  const bool stepping = ClearTrapFlag();
  const efi::Status status = gPoolFree(buffer);
  if (stepping) SetTrapFlag();
  return status;
}

// Runs `code` one instruction at a time; gives how many instructions it took.
template <typename Code>
long Step(Code code) {
  gSteps = 0;
  gStepping = 1;
  SetTrapFlag();
  code();
  gStepping = 0;
  asm volatile("" : : : "memory");
  return gSteps;
}

// One call of the allocator, stepped, and what it needs before; the event takes blocks of the same size.
struct Case {
  const char* name;
  size_t size;
  bool eventFrees;   // a class that is never freed is always carved
  void (*before)();  // leaves the allocator as the call needs it
  void* (*call)();   // gives the block that it took, if any
};

// The block that a free gives back is no longer in use from the call on.
void* gPrepared = nullptr;

template <size_t size>
void PrepareFree() {
  gPrepared = Allocate(size);
  Disown(gPrepared);
}

const Case kCases[] = {
    {"a small block from its list", kSize, true, [] { Free(Allocate(kSize)); },
     [] { return efi::AllocateBlock(kSize); }},
    {"a small block carved", kCarvedSize, false, [] {}, [] { return efi::AllocateBlock(kCarvedSize); }},
    {"a small block freed", kSize, true, PrepareFree<kSize>,
     [] {
       efi::FreeBlock(gPrepared);
       return static_cast<void*>(nullptr);
     }},
    {"a large block", kLargeSize, true, [] {}, [] { return efi::AllocateBlock(kLargeSize); }},
    {"a large block freed", kLargeSize, true, PrepareFree<kLargeSize>,
     [] {
       efi::FreeBlock(gPrepared);
       return static_cast<void*>(nullptr);
     }},
};

class Heap : public testing::Test {
 protected:
  Heap() {
    gPoolAllocate = std::exchange(gBS->AllocatePool, AllocateInPool);
    gPoolFree = std::exchange(gBS->FreePool, FreeInPool);
    struct sigaction step = {};
    step.sa_sigaction = OnStep;
    step.sa_flags = SA_SIGINFO;
    sigaction(SIGTRAP, &step, &earlier_);
  }
  ~Heap() override {
    sigaction(SIGTRAP, &earlier_, nullptr);
    gBS->AllocatePool = gPoolAllocate;
    gBS->FreePool = gPoolFree;
  }

  Machine machine;

 private:
  struct sigaction earlier_ = {};
};

// After each call, a few more blocks of the class show whether a list was left with a block in use.
TEST_F(Heap, AnEventAtAnyInstructionOfAMallocOrAFreeGetsABlockOfItsOwn) {
  constexpr int kCalls = 4;
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.name);
    gEventSize = test.size;
    for (int call = 0; call < kCalls; ++call) {
      test.before();
      void* block = nullptr;
      const int eventsBefore = gEventsRun;
      const long length = Step([&] { block = test.call(); });
      Own(block);
      EXPECT_GT(length, 10);
      // Those that came while interrupts were masked ran as they were enabled again.
      EXPECT_GT(gEventsRun - eventsBefore, length / 2);
      EXPECT_EQ(gEventWaiting, 0);
      EXPECT_EQ(gInterruptsEnabled, 1);
      std::array<void*, 3> more;
      for (void*& extra : more) extra = Allocate(test.size);
      ASSERT_EQ(gHandedOutTwice, 0) << "a block was handed out twice in call " << call;
      GiveBack(block, test.eventFrees);
      for (void* extra : more) GiveBack(extra, test.eventFrees);
      for (size_t i = 0; i < gEventBlockCount; ++i) GiveBack(gEventBlocks[i], test.eventFrees);
      gEventBlockCount = 0;
    }
  }
}

// Inside a library's guard interrupts are masked, and the allocator must leave them so.
TEST_F(Heap, LeavesMaskedInterruptsMasked) {
  gInterruptsEnabled = 0;
  for (const size_t size : {kSize, kCarvedSize, kLargeSize}) efi::FreeBlock(efi::AllocateBlock(size));
  EXPECT_EQ(gInterruptsEnabled, 0);
  gInterruptsEnabled = 1;
}

// A pool that refuses gives null, small blocks and large alike once the current chunk is used up, and
// what was handed out before stays sound.
TEST_F(Heap, APoolThatRefusesGivesNullAndTheListsStaySound) {
  void* before = Allocate(kSize);
  sim::RefuseAllocationsFrom(0);
  EXPECT_EQ(efi::AllocateBlock(kLargeSize), nullptr);
  void* small = nullptr;
  size_t taken = 0;
  std::array<void*, kMostLive / 2> blocks{};
  while ((small = efi::AllocateBlock(kLargeSize / 16)) && taken < blocks.size()) {
    Own(small);
    blocks[taken++] = small;
  }
  EXPECT_EQ(small, nullptr) << "a chunk came from a pool that refuses";
  sim::RefuseAllocationsFrom(SIZE_MAX);  // this process has no more use for the limit
  EXPECT_NE(Allocate(kLargeSize / 16), nullptr);
  EXPECT_EQ(gHandedOutTwice, 0);
  for (size_t i = 0; i < taken; ++i) Free(blocks[i]);
  Free(before);
}

}  // namespace
}  // namespace zentor
