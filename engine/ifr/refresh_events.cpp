#include "engine/ifr/refresh_events.h"

#include <utility>

#include "efi/event.h"
#include "engine/config_callbacks.h"
#include "engine/question_values.h"
#include "include/text_setup.h"

namespace zentor {
namespace {

struct RefreshEvent {
  std::shared_ptr<ControlRecord> control;
  efi::Event event;
};

std::vector<RefreshEvent> gRefreshEvents;

void EFIAPI OnRefreshIdEvent(efi::EventHandle, void* context) {
  const ControlRecord& control = *static_cast<const ControlRecord*>(context);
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
  efi::Event event = efi::Event::OnGroup(group, TPL_CALLBACK, OnRefreshIdEvent, control.get());
  if (!event) return EFI_UNSUPPORTED;
  gRefreshEvents.push_back({std::move(control), std::move(event)});
  return EFI_SUCCESS;
}

void CloseRefreshEvents(efi::HiiHandle formSet) {
  std::erase_if(gRefreshEvents,
                [formSet](const RefreshEvent& entry) { return entry.control->formSet == formSet; });
}

void CloseAllRefreshEvents() { gRefreshEvents.clear(); }

}  // namespace zentor
