// Runs firmware code on a stack of its own, in strict turns with the test, so that a test can look at the
// screen and press keys while a loop of the product is waiting. The two never run at the same time.
#pragma once

#include <functional>

namespace sim {

// Queues `code` for the firmware's stack. If earlier code is still running there, `code` is called from
// within its current wait, as another driver's function would be.
void Start(std::function<void()> code);

// Queues `code` to run once all earlier code has returned.
void StartWhenIdle(std::function<void()> code);

// Gives the firmware its turn until `stop` holds, which is asked at every wait. Also returns when the
// processor has halted. With no code to run, time just passes.
void RunUntil(const std::function<bool()>& stop);

// The firmware's side: a point at which its turn may end.
void YieldToTest();

// The machine has reset or a loader has taken it over: on the firmware's stack this never returns.
void Halt();
bool IsHalted();

}  // namespace sim
