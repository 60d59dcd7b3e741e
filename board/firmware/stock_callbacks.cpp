#include "board/firmware/stock_callbacks.h"

#include <map>

#include "efi/event.h"
#include "efi/handles.h"
#include "efi/protocols/hii.h"

namespace board {
namespace {

std::map<efi::HiiConfigAccess*, decltype(efi::HiiConfigAccess::Callback)> gOriginalCallbacks;

efi::Status EFIAPI AdaptedCallback(efi::HiiConfigAccess* self, efi::BrowserAction action, uint16_t question,
                                   uint8_t type, void* value, efi::BrowserActionRequest* request) {
  const efi::Status status = gOriginalCallbacks[self](self, action, question, type, value, request);
  return action == efi::BrowserAction::kChanging && status == EFI_UNSUPPORTED ? EFI_SUCCESS : status;
}

void EFIAPI AdaptAll(efi::EventHandle, void*) {
  for (const efi::Handle handle : efi::HandlesWith<efi::HiiConfigAccess>()) {
    auto* access = efi::Open<efi::HiiConfigAccess>(handle);
    if (!access->Callback || access->Callback == AdaptedCallback) continue;
    gOriginalCallbacks[access] = std::exchange(access->Callback, AdaptedCallback);
  }
}

}  // namespace

void AdaptStockCallbacks() {
  efi::Event event = efi::Event::OnProtocol(efi::HiiConfigAccess::kGuid, TPL_CALLBACK, AdaptAll);
  event.Signal();
  event.Release();
}

}  // namespace board
