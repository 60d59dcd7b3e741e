// An instance of a network protocol that a device's service binding makes for one user, and the wait for an
// operation on it.
#pragma once

#include "efi/event.h"
#include "efi/handles.h"
#include "efi/protocols/network.h"

namespace efi {

template <typename Protocol>
class ServiceChild {
 public:
  ServiceChild() = default;
  ServiceChild(const ServiceChild&) = delete;
  ~ServiceChild() { IgnoreError(Destroy()); }

  Status Create(Handle device, Handle agent) {
    IgnoreError(Destroy());
    binding_ = static_cast<ServiceBinding*>(OpenInterface(device, Protocol::kBindingGuid));
    if (!binding_) return EFI_UNSUPPORTED;
    if (const Status status = binding_->CreateChild(binding_, &child_); Failed(status)) return status;
    if (!child_) return EFI_LOAD_ERROR;

    agent_ = agent;
    void* interface = nullptr;
    const Status status =
        gBS->OpenProtocol(child_, &Protocol::kGuid, &interface, agent, child_, kOpenByDriver);
    if (Failed(status)) return status;
    protocol_ = static_cast<Protocol*>(interface);
    return protocol_ ? EFI_SUCCESS : EFI_LOAD_ERROR;
  }

  // Ends every pending operation, so their tokens and events must still exist.
  Status Destroy() {
    if (!child_) return EFI_SUCCESS;
    if (std::exchange(protocol_, nullptr))
      IgnoreError(gBS->CloseProtocol(child_, &Protocol::kGuid, agent_, child_));
    return binding_->DestroyChild(binding_, std::exchange(child_, nullptr));
  }

  explicit operator bool() const { return protocol_ != nullptr; }
  Protocol* get() const { return protocol_; }
  Protocol* operator->() const { return protocol_; }

 private:
  ServiceBinding* binding_ = nullptr;
  Handle agent_ = nullptr;
  Handle child_ = nullptr;
  Protocol* protocol_ = nullptr;
};

// Asks `done` again and again while drivers and timers run; false when `time` (in 100 ns) is up first.
template <typename Condition>
[[nodiscard]] bool WaitUntil(uint64_t time, Condition done) {
  constexpr size_t kPauseMicroseconds = 100;
  const Event deadline = Event::Timer(TimerDelay::kRelative, time);
  while (!done()) {
    if (!deadline || deadline.Check()) return false;
    IgnoreError(gBS->Stall(kPauseMicroseconds));
  }
  return true;
}

// The event of a completion token, with the flag that it sets.
class Completion {
 public:
  Completion() : event_(Event::OnSignal(TPL_CALLBACK, OnDone, this)) {}
  Completion(const Completion&) = delete;

  // The event for the next operation.
  EventHandle Arm() {
    done_ = false;
    return event_.get();
  }
  void Arm(CompletionToken& token) { token = {Arm(), EFI_NOT_READY}; }

  bool done() const { return done_; }

  // The token's status, or EFI_TIMEOUT.
  template <typename Protocol>
  Status Await(Protocol* protocol, const CompletionToken& token, uint64_t time) const {
    const bool finished = WaitUntil(time, [&] {
      if (!done()) IgnoreError(protocol->Poll(protocol));
      return done();
    });
    return finished ? token.status : EFI_TIMEOUT;
  }

 private:
  static void EFIAPI OnDone(EventHandle, void* self) { static_cast<Completion*>(self)->done_ = true; }

  volatile bool done_ = false;
  Event event_;
};

}  // namespace efi
