// Virtual time. It passes only while the firmware waits (a stall, a wait, a poll that finds nothing), so a
// test never sleeps and always sees the same order of events.
#pragma once

#include <cstdint>
#include <functional>

#include "efi/types.h"

namespace sim {

// In units of 100 ns since power-on, like the firmware's timers: efi::Milliseconds(), efi::Seconds().
uint64_t Now();

// Lets time pass: timers fire, and event functions run as far as the task priority allows.
void Wait(uint64_t time);

// Runs `action` once the time has passed, as a device would: at any priority.
void After(uint64_t time, std::function<void()> action);

// For a reading of a clock. It takes no time, but a loop that does nothing else still gets ahead.
uint64_t ReadClock();

// Sets the real-time clock, which starts at 2024-03-15 10:20:30.
void SetDateAndTime(const efi::Time& time);

// Asked before every GetTime, or every SetTime; a failure is returned to the caller, and the clock is neither
// read nor set. Null ends it.
void FailClockReads(std::function<efi::Status()> judge);
void FailClockWrites(std::function<efi::Status()> judge);

}  // namespace sim
