#include "engine/ifr/refresh_events.h"

#include <utility>

#include "efi/event.h"
#include "engine/config_callbacks.h"
#include "engine/config_routing.h"
#include "engine/question_values.h"
#include "include/form_page_view.h"
#include "include/form_set_updates.h"
#include "include/text_setup.h"

namespace zentor {
namespace {

struct RefreshEvent {
  std::shared_ptr<ControlRecord> control;
  efi::Event event;
  volatile bool signalled = false;
};

// Held by pointer: the events point at their entries.
std::vector<std::unique_ptr<RefreshEvent>> gRefreshEvents;

// The event may interrupt a loop in the middle of writing the value cache, so it only leaves a mark.
void EFIAPI OnRefreshIdEvent(efi::EventHandle, void* context) {
  static_cast<RefreshEvent*>(context)->signalled = true;
}

void RefreshControl(const ControlRecord& control) {
  IgnoreError(RefreshControlValue(control));
  if (control.hasCallback) {
    SaveControlOldValue(&control);
    IgnoreError(InvokeConfigCallback(control, CallbackKind::kChange));
  }
  if (gSetupApp && gSetupApp->currentPageNumber() == control.page) gSetupApp->RequestRedraw();
}

}  // namespace

Status RegisterRefreshIdEvent(std::shared_ptr<ControlRecord> control) {
  const Guid group = control->question.find(efi::IfrOp::kRefreshId).as<efi::IfrGuidOperand>().guid.value();
  auto entry = std::make_unique<RefreshEvent>(RefreshEvent{.control = std::move(control)});
  entry->event = efi::Event::OnGroup(group, TPL_CALLBACK, OnRefreshIdEvent, entry.get());
  if (!entry->event) return EFI_UNSUPPORTED;
  gRefreshEvents.push_back(std::move(entry));
  return EFI_SUCCESS;
}

void RefreshSignalledControls() {
  // A driver that is being called may still hold on to its questions. One that waits in SendForm for the
  // user to leave its forms does not count.
  if (DriverCall::Current()) return;
  // A callback may change the form sets, and with them this table.
  std::vector<std::shared_ptr<ControlRecord>> due;
  for (const auto& entry : gRefreshEvents) {
    if (!entry->signalled) continue;
    entry->signalled = false;
    due.push_back(entry->control);
  }
  for (const auto& control : due) RefreshControl(*control);
  if (!due.empty()) ShowChangedValues();
}

void CloseRefreshEvents(efi::HiiHandle formSet) {
  std::erase_if(gRefreshEvents, [formSet](const auto& entry) { return entry->control->formSet == formSet; });
}

void CloseAllRefreshEvents() { gRefreshEvents.clear(); }

}  // namespace zentor
