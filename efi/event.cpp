#include "efi/event.h"

namespace efi {
namespace {

void EFIAPI DoNothing(EventHandle, void*) {}

// Raising to the top first makes the second call a restore in either direction.
Tpl SwitchTpl(Tpl tpl) {
  const Tpl previous = gBS->RaiseTpl(TPL_HIGH_LEVEL);
  gBS->RestoreTpl(tpl);
  return previous;
}

Event Create(uint32_t type, Tpl tpl, EventNotify notify, void* context) {
  EventHandle handle = nullptr;
  return Succeeded(gBS->CreateEvent(type, tpl, notify, context, &handle)) ? Event(handle) : Event();
}

}  // namespace

Event& Event::operator=(Event&& other) noexcept {
  const EventHandle taken = other.Release();
  Close();
  handle_ = taken;
  return *this;
}

Event Event::OnSignal(Tpl tpl, EventNotify notify, void* context) {
  return Create(EVT_NOTIFY_SIGNAL, tpl, notify, context);
}

Event Event::OnGroup(const Guid& group, Tpl tpl, EventNotify notify, void* context) {
  EventHandle handle = nullptr;
  const Status status =
      gBS->CreateEventEx(EVT_NOTIFY_SIGNAL, tpl, notify ? notify : DoNothing, context, &group, &handle);
  return Succeeded(status) ? Event(handle) : Event();
}

Event Event::OnProtocol(const Guid& protocol, Tpl tpl, EventNotify notify, void* context,
                        void** registration) {
  void* unused = nullptr;
  Event event = OnSignal(tpl, notify, context);
  if (event &&
      Failed(gBS->RegisterProtocolNotify(&protocol, event.get(), registration ? registration : &unused))) {
    event.Close();
  }
  return event;
}

Event Event::Timer(TimerDelay kind, uint64_t time, EventNotify notify, void* context, Tpl tpl) {
  Event event = Create(EVT_TIMER | (notify ? EVT_NOTIFY_SIGNAL : 0), tpl, notify, context);
  if (Failed(event.SetTimer(kind, time))) event.Close();
  return event;
}

void Event::Signal() const {
  if (handle_) IgnoreError(gBS->SignalEvent(handle_));
}

bool Event::Check() const { return handle_ && gBS->CheckEvent(handle_) == EFI_SUCCESS; }

Status Event::SetTimer(TimerDelay kind, uint64_t time) const {
  return handle_ ? gBS->SetTimer(handle_, kind, time) : EFI_NOT_STARTED;
}

void Event::Close() {
  if (handle_) IgnoreError(gBS->CloseEvent(Release()));
}

void SignalEventGroup(const Guid& group) { Event::OnGroup(group, TPL_CALLBACK, nullptr).Signal(); }

Tpl CurrentTpl() {
  const Tpl tpl = gBS->RaiseTpl(TPL_HIGH_LEVEL);
  gBS->RestoreTpl(tpl);
  return tpl;
}

TplGuard::TplGuard(Tpl tpl) : previous_(SwitchTpl(tpl)) {}

TplGuard::~TplGuard() { SwitchTpl(previous_); }

}  // namespace efi
