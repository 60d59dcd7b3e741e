#include "sim/processor.h"

#include <semaphore.h>

#include <deque>
#include <thread>

#include "sim/clock.h"
#include "sim/firmware.h"

namespace sim {
namespace {

// Code called straight from a test has nobody to end its wait.
constexpr uint64_t kLongestUnattendedRun = efi::Seconds(3600);

class Turn {
 public:
  Turn() { sem_init(&semaphore_, 0, 0); }
  void Give() { sem_post(&semaphore_); }
  void Await() {
    while (sem_wait(&semaphore_) != 0) continue;
  }

 private:
  sem_t semaphore_;
};

Turn gFirmwareTurn;
Turn gTestTurn;
thread_local bool gOnFirmwareStack = false;
bool gStackExists = false;
bool gHalted = false;
uint64_t gLastTurnEnd = 0;
using CodeQueue = std::deque<std::function<void()>>;
CodeQueue gQueuedCode;
CodeQueue gIdleCode;
const std::function<bool()>* gStop = nullptr;

void EndTurn() {
  gTestTurn.Give();
  gFirmwareTurn.Await();
}

void RunAll(CodeQueue& queue) {
  while (!queue.empty()) {
    const auto code = std::move(queue.front());
    queue.pop_front();
    code();
  }
}

[[noreturn]] void FirmwareStack() {
  gOnFirmwareStack = true;
  gFirmwareTurn.Await();
  for (;;) {
    RunAll(gQueuedCode);
    RunAll(gIdleCode);
    Wait(efi::Milliseconds(10));
  }
}

// The condition belongs to the test: should it wait, that is no turn of the firmware's.
bool ShouldStop() {
  gOnFirmwareStack = false;
  const bool stop = (*gStop)();
  gOnFirmwareStack = true;
  return stop;
}

}  // namespace

void Start(std::function<void()> code) { gQueuedCode.push_back(std::move(code)); }

void StartWhenIdle(std::function<void()> code) { gIdleCode.push_back(std::move(code)); }

void RunUntil(const std::function<bool()>& stop) {
  if (gOnFirmwareStack) Violation("the firmware's own code asked for the firmware to run");
  if (gHalted) return;
  if (!gStackExists) std::thread(FirmwareStack).detach();
  gStackExists = true;
  gStop = &stop;
  gFirmwareTurn.Give();
  gTestTurn.Await();
  gStop = nullptr;
  gLastTurnEnd = Now();
}

void YieldToTest() {
  if (!gOnFirmwareStack) {
    if (!gStop && Now() - gLastTurnEnd > kLongestUnattendedRun)
      Violation("waited for an hour outside sim::Start");
    return;
  }
  if (ShouldStop()) EndTurn();
  RunAll(gQueuedCode);
}

void Halt() {
  gHalted = true;
  while (gOnFirmwareStack) EndTurn();
}

bool IsHalted() { return gHalted; }

}  // namespace sim
