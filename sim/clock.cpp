/*
 * Keeps a virtual clock and an agenda of actions, and serves the firmware's real-time clock from
 * them. gNow moves forward only in Wait, which runs due actions on its way; ReadClock calls Wait
 * when the firmware does nothing but read. The calendar is not advanced itself: GetTime adds the
 * virtual seconds since power-on to gCalendarAtPowerOn. ProvideRealTimeClock puts the time
 * services into the firmware's table.
 */
#include "sim/clock.h"

#include <algorithm>
#include <ctime>
#include <map>

#include "sim/firmware.h"
#include "sim/processor.h"

namespace sim {
namespace {

constexpr unsigned kFreeReadings = 1000;
constexpr int kTmFirstYear = 1900;

uint64_t gNow = 0;
unsigned gReadingsSinceWait = 0;
std::multimap<uint64_t, std::function<void()>> gAgenda;

time_t gCalendarAtPowerOn = 1710498030;
efi::Time gWakeupTime{.year = 2024, .month = 1, .day = 1};
bool gWakeupEnabled = false;
std::function<Status()> gClockReadJudge;
std::function<Status()> gClockWriteJudge;

std::tm ToCalendar(const efi::Time& time) {
  return {.tm_sec = time.second,
          .tm_min = time.minute,
          .tm_hour = time.hour,
          .tm_mday = time.day,
          .tm_mon = time.month - 1,
          .tm_year = time.year - kTmFirstYear};
}

// timegm moves an impossible date to a possible one.
bool IsValid(const efi::Time& time) {
  std::tm moved = ToCalendar(time);
  // 30 February 2024 comes back as 1 March, so the month differs. Seconds need no test of their
  // own, as 60 or more move the minute.
  timegm(&moved);
  return time.year >= 1970 && time.year <= 2099 && moved.tm_mon == time.month - 1 &&
         moved.tm_mday == time.day && moved.tm_hour == time.hour && moved.tm_min == time.minute;
}

Status EFIAPI GetTime(efi::Time* time, void*) {
  if (gClockReadJudge) {
    if (const Status refusal = gClockReadJudge(); refusal != EFI_SUCCESS) return refusal;
  }
  const time_t seconds = gCalendarAtPowerOn + ReadClock() / efi::Seconds(1);
  std::tm now;
  gmtime_r(&seconds, &now);
  *time = {.year = static_cast<uint16_t>(now.tm_year + kTmFirstYear),
           .month = static_cast<uint8_t>(now.tm_mon + 1),
           .day = static_cast<uint8_t>(now.tm_mday),
           .hour = static_cast<uint8_t>(now.tm_hour),
           .minute = static_cast<uint8_t>(now.tm_min),
           .second = static_cast<uint8_t>(now.tm_sec)};
  return EFI_SUCCESS;
}

Status EFIAPI SetTime(const efi::Time* time) {
  if (gClockWriteJudge) {
    if (const Status refusal = gClockWriteJudge(); refusal != EFI_SUCCESS) return refusal;
  }
  if (!IsValid(*time)) return EFI_INVALID_PARAMETER;
  SetDateAndTime(*time);
  return EFI_SUCCESS;
}

Status EFIAPI GetWakeupTime(efi::Boolean* enabled, efi::Boolean* pending, efi::Time* time) {
  *enabled = gWakeupEnabled;
  *pending = false;
  *time = gWakeupTime;
  return EFI_SUCCESS;
}

Status EFIAPI SetWakeupTime(bool enable, const efi::Time* time) {
  if (enable && !(time && IsValid(*time))) return EFI_INVALID_PARAMETER;
  gWakeupEnabled = enable;
  // Switching off keeps the last time, and time may then be null.
  if (enable) gWakeupTime = *time;
  return EFI_SUCCESS;
}

}  // namespace

uint64_t Now() { return gNow; }

void Wait(uint64_t time) {
  RequireFirmwareMode();
  gReadingsSinceWait = 0;
  const uint64_t end = gNow + time;
  while (!gAgenda.empty() && gAgenda.begin()->first <= end) {
    // The action is taken out before it runs, because it may add others or wait itself. One that
    // it adds with a time up to end still runs in this loop.
    const auto due = gAgenda.extract(gAgenda.begin());
    // A nested Wait may already have passed this action's time, and the clock must not go back.
    gNow = std::max(gNow, due.key());
    due.mapped()();
    YieldToTest();
  }
  gNow = std::max(gNow, end);
  YieldToTest();
}

void After(uint64_t time, std::function<void()> action) { gAgenda.emplace(gNow + time, std::move(action)); }

uint64_t ReadClock() {
  // The reading after 1000 free ones lets 1 ms pass, and Wait sets the count back to 0.
  if (++gReadingsSinceWait > kFreeReadings) Wait(efi::Milliseconds(1));
  return gNow;
}

void SetDateAndTime(const efi::Time& time) {
  std::tm calendar = ToCalendar(time);
  // Stored as of power-on: a date set when 65 s have passed is kept 65 s earlier, and GetTime adds
  // them again.
  gCalendarAtPowerOn = timegm(&calendar) - gNow / efi::Seconds(1);
}

void FailClockReads(std::function<Status()> judge) { gClockReadJudge = std::move(judge); }
void FailClockWrites(std::function<Status()> judge) { gClockWriteJudge = std::move(judge); }

void ProvideRealTimeClock(efi::RuntimeServices& services) {
  services.GetTime = GetTime;
  services.SetTime = SetTime;
  services.GetWakeupTime = GetWakeupTime;
  services.SetWakeupTime = SetWakeupTime;
}

}  // namespace sim
