/*
 * Puts events, timers and task priorities behind the boot services table, on the virtual clock. A
 * signal, from SignalEvent or from a timer that fires, either sets a flag that TakeSignal consumes
 * or queues a notify function, which RunPendingNotifies runs once the current priority is low
 * enough. CheckEvent and WaitForEvent poll through TakeSignal and wait a little between polls. The
 * services share the globals below, and a notify function may call back into them, so pointers
 * into gEvents are looked up again after notifies have run.
 */
#include "sim/events.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "sim/clock.h"
#include "sim/firmware.h"

namespace sim {
namespace {

using efi::EventHandle;
using efi::Tpl;

constexpr uint64_t kShortestPeriod = efi::Milliseconds(1);
constexpr uint64_t kPollTime = efi::Milliseconds(1);

struct Event {
  uint32_t type;
  Tpl tpl;
  efi::EventNotify notify;
  void* context;
  std::optional<Guid> group;
  bool signalled = false;
  uint64_t timerSetting = 0;  // which call of SetTimer is in force; 0 for none
};

// Handles are never reused, so a closed event stays recognisable.
std::map<EventHandle, Event> gEvents;
uintptr_t gLastHandle = 0;
uint64_t gLastTimerSetting = 0;
// Holds a handle at most once, and only while its event is in gEvents, since RunPendingNotifies
// uses Find's result unchecked.
std::vector<EventHandle> gPendingNotifies;
Tpl gTpl = TPL_APPLICATION;

Event* Find(EventHandle handle) {
  const auto found = gEvents.find(handle);
  return found == gEvents.end() ? nullptr : &found->second;
}

void QueueNotify(EventHandle handle) {
  if (std::count(gPendingNotifies.begin(), gPendingNotifies.end(), handle) == 0)
    gPendingNotifies.push_back(handle);
}

// Runs the highest priority first, and equals in the order they were queued. With gTpl at 8 and
// events of 8 and 16 queued, the 16 runs now and the 8 stays until RestoreTpl goes below 8.
void RunPendingNotifies() {
  for (;;) {
    const auto next =
        std::max_element(gPendingNotifies.begin(), gPendingNotifies.end(),
                         [](EventHandle a, EventHandle b) { return Find(a)->tpl < Find(b)->tpl; });
    if (next == gPendingNotifies.end() || Find(*next)->tpl <= gTpl) return;
    const EventHandle handle = *next;
    // Taken off before the call, so that the function can signal its own event again and be queued
    // afresh.
    gPendingNotifies.erase(next);
    // A copy, because the notify function may close its event and so destroy the map entry.
    const Event event = *Find(handle);
    const Tpl interrupted = std::exchange(gTpl, event.tpl);
    event.notify(handle, event.context);
    gTpl = interrupted;
  }
}

// An EVT_NOTIFY_SIGNAL event never sets its flag, and signals that come while its notify is still
// queued merge into one run.
void MarkSignalled(EventHandle handle, Event& event) {
  if (event.type & efi::EVT_NOTIFY_SIGNAL) {
    QueueNotify(handle);
  } else {
    event.signalled = true;
  }
}

Tpl EFIAPI RaiseTpl(Tpl tpl) {
  RequireFirmwareMode();
  if (tpl < gTpl) Violation("RaiseTpl to a lower priority");
  return std::exchange(gTpl, tpl);
}

void EFIAPI RestoreTpl(Tpl tpl) {
  if (tpl > gTpl) Violation("RestoreTpl to a higher priority");
  gTpl = tpl;
  RunPendingNotifies();
}

Status EFIAPI CreateEventEx(uint32_t type, Tpl tpl, efi::EventNotify notify, void* context, const Guid* group,
                            EventHandle* handle) {
  const bool notifies = type & (efi::EVT_NOTIFY_SIGNAL | efi::EVT_NOTIFY_WAIT);
  if (!handle || (notifies && (!notify || tpl <= TPL_APPLICATION || tpl >= TPL_HIGH_LEVEL)))
    return EFI_INVALID_PARAMETER;
  // Puts the event in the group even when it comes through plain CreateEvent, which passes no
  // group.
  if (type == efi::EVT_SIGNAL_EXIT_BOOT_SERVICES) group = &efi::kExitBootServicesGroup;
  *handle = reinterpret_cast<EventHandle>(++gLastHandle);
  gEvents[*handle] = {type, tpl, notify, context, group ? std::optional(*group) : std::nullopt};
  return EFI_SUCCESS;
}

Status EFIAPI CreateEvent(uint32_t type, Tpl tpl, efi::EventNotify notify, void* context,
                          EventHandle* handle) {
  return CreateEventEx(type, tpl, notify, context, nullptr, handle);
}

Status EFIAPI SignalEvent(EventHandle handle) {
  RequireFirmwareMode();
  Event* event = Find(handle);
  if (!event) return EFI_INVALID_PARAMETER;
  if (event->group) {
    for (auto& [memberHandle, member] : gEvents) {
      if (member.group == event->group) MarkSignalled(memberHandle, member);
    }
  } else {
    MarkSignalled(handle, *event);
  }
  // Waits until the whole group is marked: a notify function may close events, which would break
  // the loop over gEvents.
  RunPendingNotifies();
  return EFI_SUCCESS;
}

Status EFIAPI CloseEvent(EventHandle handle) {
  if (!handle) return EFI_INVALID_PARAMETER;
  if (gEvents.erase(handle) == 0) Violation("closed an event twice");
  std::erase(gPendingNotifies, handle);
  return EFI_SUCCESS;
}

// Consumes the signal, so a second call finds the event not ready. For an EVT_NOTIFY_WAIT event
// the notify function gets a chance to signal it first; if gTpl is too high, it stays queued and
// the answer is EFI_NOT_READY.
Status TakeSignal(EventHandle handle) {
  const Event* event = Find(handle);
  if (!event || (event->type & efi::EVT_NOTIFY_SIGNAL)) return EFI_INVALID_PARAMETER;
  if (!event->signalled && (event->type & efi::EVT_NOTIFY_WAIT)) {
    QueueNotify(handle);
    RunPendingNotifies();
  }
  // The notify function may have closed the event, which leaves the pointer above dangling.
  return IsOpen(handle) && std::exchange(Find(handle)->signalled, false) ? EFI_SUCCESS : EFI_NOT_READY;
}

Status EFIAPI CheckEvent(EventHandle handle) {
  const Status status = TakeSignal(handle);
  if (status == EFI_NOT_READY) Wait(kPollTime);
  return status;
}

Status EFIAPI WaitForEvent(size_t count, const EventHandle* handles, size_t* index) {
  if (gTpl != TPL_APPLICATION) return EFI_UNSUPPORTED;
  if (count == 0 || !handles || !index) return EFI_INVALID_PARAMETER;
  for (;; Wait(kPollTime)) {
    for (*index = 0; *index < count; ++*index) {
      // An unusable handle ends the wait too, with *index telling which one it was.
      if (const Status status = TakeSignal(handles[*index]); status != EFI_NOT_READY) return status;
    }
  }
}

void ScheduleTimer(EventHandle handle, uint64_t setting, uint64_t time, bool periodic) {
  After(time, [=] {
    Event* event = Find(handle);
    // A callback of an earlier SetTimer is stale: if setting 5 was replaced by 6, the callback
    // that carries 5 does nothing.
    if (!event || event->timerSetting != setting) return;
    if (periodic) {
      // Scheduled before the signal, so the notify function can still cancel it. A period of 0
      // becomes kShortestPeriod, or the timer would fire endlessly at one moment.
      ScheduleTimer(handle, setting, std::max(time, kShortestPeriod), periodic);
    } else {
      event->timerSetting = 0;
    }
    IgnoreError(SignalEvent(handle));
  });
}

Status EFIAPI SetTimer(EventHandle handle, efi::TimerDelay kind, uint64_t time) {
  Event* event = Find(handle);
  if (!event || !(event->type & efi::EVT_TIMER)) return EFI_INVALID_PARAMETER;
  event->timerSetting = kind == efi::TimerDelay::kCancel ? 0 : ++gLastTimerSetting;
  if (event->timerSetting)
    ScheduleTimer(handle, event->timerSetting, time, kind == efi::TimerDelay::kPeriodic);
  return EFI_SUCCESS;
}

Status EFIAPI Stall(size_t microseconds) {
  // Divides last to keep fractions: 1500 microseconds give 1.5 ms, not 1.
  Wait(efi::Milliseconds(microseconds) / 1000);
  return EFI_SUCCESS;
}

}  // namespace

size_t RunningTimerCount() {
  return std::count_if(gEvents.begin(), gEvents.end(),
                       [](const auto& entry) { return entry.second.timerSetting != 0; });
}

bool IsOpen(EventHandle event) { return Find(event) != nullptr; }

void ProvideEventServices(efi::BootServices& services) {
  services.RaiseTpl = RaiseTpl;
  services.RestoreTpl = RestoreTpl;
  services.CreateEvent = CreateEvent;
  services.CreateEventEx = CreateEventEx;
  services.SignalEvent = SignalEvent;
  services.CloseEvent = CloseEvent;
  services.CheckEvent = CheckEvent;
  services.WaitForEvent = WaitForEvent;
  services.SetTimer = SetTimer;
  services.Stall = Stall;
}

}  // namespace sim
