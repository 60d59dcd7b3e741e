#include "board/firmware/callback_log.h"

#include <map>
#include <utility>

#include "base/format.h"
#include "base/text.h"
#include "board/board.h"
#include "efi/event.h"
#include "efi/handles.h"
#include "efi/protocols/hii.h"

namespace board {
namespace {

using efi::BrowserAction;

std::map<efi::HiiConfigAccess*, decltype(efi::HiiConfigAccess::Callback)> gCallbacks;

efi::Status EFIAPI LoggedCallback(efi::HiiConfigAccess* self, BrowserAction action, uint16_t question,
                                  uint8_t type, void* value, efi::BrowserActionRequest* request) {
  const efi::Status status = gCallbacks[self](self, action, question, type, value, request);
  if (action == BrowserAction::kChanging || action == BrowserAction::kChanged) {
    Log(zentor::Narrow(zentor::Format(u"board: %s of question %u answered %s",
                                      action == BrowserAction::kChanging ? "CHANGING" : "CHANGED", question,
                                      status)));
  }
  return status;
}

void EFIAPI WrapAll(efi::EventHandle, void*) {
  for (const efi::Handle handle : efi::HandlesWith<efi::HiiConfigAccess>()) {
    auto* access = efi::Open<efi::HiiConfigAccess>(handle);
    if (!access->Callback || access->Callback == LoggedCallback) continue;
    gCallbacks[access] = std::exchange(access->Callback, LoggedCallback);
  }
}

}  // namespace

void LogChangeCallbacks() {
  efi::Event event = efi::Event::OnProtocol(efi::HiiConfigAccess::kGuid, TPL_CALLBACK, WrapAll);
  event.Signal();
  event.Release();
}

}  // namespace board
