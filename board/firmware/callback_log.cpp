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

using Callback = decltype(efi::HiiConfigAccess::Callback);

// The driver's entries as they were when its instance was wrapped; the instance itself may be gone since.
struct Wrapped {
  decltype(efi::HiiConfigAccess::ExtractConfig) extract;
  decltype(efi::HiiConfigAccess::RouteConfig) route;
  Callback callback;
};

std::map<efi::HiiConfigAccess*, Wrapped> gCallbacks;

// An instance that was not wrapped here is a driver's copy of one that was, made after the wrapping: the
// same driver's entries, and so its callback.
Callback OriginalOf(efi::HiiConfigAccess* self) {
  if (const auto found = gCallbacks.find(self); found != gCallbacks.end()) return found->second.callback;
  for (const auto& [access, wrapped] : gCallbacks) {
    if (wrapped.extract == self->ExtractConfig && wrapped.route == self->RouteConfig) return wrapped.callback;
  }
  return nullptr;
}

efi::Status EFIAPI LoggedCallback(efi::HiiConfigAccess* self, BrowserAction action, uint16_t question,
                                  uint8_t type, void* value, efi::BrowserActionRequest* request) {
  const Callback original = self ? OriginalOf(self) : nullptr;
  // Nothing to hand the call to: the driver takes no part, as far as setup can tell.
  if (!original) return EFI_UNSUPPORTED;
  const efi::Status status = original(self, action, question, type, value, request);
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
    gCallbacks[access] = {access->ExtractConfig, access->RouteConfig,
                          std::exchange(access->Callback, LoggedCallback)};
  }
}

decltype(efi::FormBrowser2::BrowserCallback) gBrowserCallback = nullptr;

// The keys of a write, each with the number of characters of its value: a value may be a secret.
std::u16string ShapeOf(std::u16string_view text) {
  std::u16string shape;
  for (const std::u16string_view element : zentor::Split(text, u'&')) {
    if (!shape.empty()) shape += u'&';
    const size_t sign = element.find(u'=');
    shape += sign == element.npos ? zentor::Format(u"<%u>", static_cast<unsigned>(element.size()))
                                  : zentor::Format(u"%s<%u>", element.substr(0, sign + 1),
                                                   static_cast<unsigned>(element.size() - sign - 1));
  }
  return shape;
}

efi::Status EFIAPI LoggedBrowserCallback(efi::FormBrowser2* self, size_t* size, char16_t* results,
                                         bool retrieve, const efi::Guid* guid, const char16_t* name) {
  const size_t given = size ? *size : 0;
  size_t length = 0;
  if (results && !retrieve)
    while (results[length]) ++length;
  const std::u16string shape = retrieve ? u"" : u" as " + ShapeOf({results ? results : u"", length});
  const auto tpl = static_cast<unsigned>(efi::CurrentTpl());
  const efi::Status status = gBrowserCallback(self, size, results, retrieve, guid, name);
  Log(zentor::Narrow(zentor::Format(u"board: BrowserCallback %s size %u text %u%s tpl %u answered %s",
                                    retrieve ? "read" : "write", static_cast<unsigned>(given),
                                    static_cast<unsigned>((length + 1) * 2), shape, tpl, status)));
  return status;
}

void EFIAPI WrapBrowser(efi::EventHandle, void*) {
  for (const efi::Handle handle : efi::HandlesWith<efi::FormBrowser2>()) {
    auto* browser = efi::Open<efi::FormBrowser2>(handle);
    if (browser->BrowserCallback == LoggedBrowserCallback) continue;
    gBrowserCallback = std::exchange(browser->BrowserCallback, LoggedBrowserCallback);
  }
}

}  // namespace

void LogChangeCallbacks() {
  efi::Event browsers = efi::Event::OnProtocol(efi::FormBrowser2::kGuid, TPL_CALLBACK, WrapBrowser);
  browsers.Release();
  efi::Event event = efi::Event::OnProtocol(efi::HiiConfigAccess::kGuid, TPL_CALLBACK, WrapAll);
  event.Signal();
  event.Release();
}

}  // namespace board
