// Owners for firmware events and task priorities: an event closes, and a priority is restored, when its owner
// dies.
#pragma once

#include <utility>

#include "efi/tables.h"

namespace efi {

// The factories give an empty Event when the firmware refuses; every operation on an empty one does nothing.
class Event {
 public:
  Event() = default;
  explicit Event(EventHandle handle) : handle_(handle) {}
  Event(Event&& other) noexcept : handle_(other.Release()) {}
  Event& operator=(Event&& other) noexcept;
  ~Event() { Close(); }

  // Runs `notify` at `tpl` whenever the event is signalled.
  static Event OnSignal(Tpl tpl, EventNotify notify, void* context = nullptr);
  // The same, for every signal of an event group. Without `notify`, it only serves to signal the group.
  static Event OnGroup(const Guid& group, Tpl tpl, EventNotify notify, void* context = nullptr);
  // The same, for every installation of `protocol`.
  static Event OnProtocol(const Guid& protocol, Tpl tpl, EventNotify notify, void* context = nullptr,
                          void** registration = nullptr);
  // A running timer (time in units of 100 ns): to be polled or waited on, or else calling `notify`.
  static Event Timer(TimerDelay kind, uint64_t time, EventNotify notify = nullptr, void* context = nullptr,
                     Tpl tpl = TPL_CALLBACK);

  explicit operator bool() const { return handle_ != nullptr; }
  EventHandle get() const { return handle_; }

  void Signal() const;
  // True once for each time that an event without a notify function was signalled.
  bool Check() const;
  Status SetTimer(TimerDelay kind, uint64_t time) const;
  void Close();
  // Gives up ownership: for events that live as long as the driver.
  EventHandle Release() { return std::exchange(handle_, nullptr); }

 private:
  EventHandle handle_ = nullptr;
};

void SignalEventGroup(const Guid& group);

Tpl CurrentTpl();

// Runs its scope at `tpl`, whether that is above or below the caller's priority.
class TplGuard {
 public:
  explicit TplGuard(Tpl tpl);
  TplGuard(const TplGuard&) = delete;
  ~TplGuard();

 private:
  Tpl previous_;
};

}  // namespace efi
