// Shows a form of its own with SendForm, uses setup's services from its callback, and logs the answers.
#include "base/format.h"
#include "board/firmware/debug_port.h"
#include "board/form_driver.h"
#include "efi/handles.h"
#include "include/protocols/post_manager.h"
#include "include/protocols/setup_service.h"
#include "include/setup_variables.h"

namespace {

using board::WriteToDebugPort;
using zentor::Format;

constexpr efi::Guid kFormSetGuid = "6B0C9E74-15D2-4F83-A7C6-3E98D1204B5F"_guid;

void LookUp(const char16_t* name) {
  void* buffer = nullptr;
  uint64_t size = 0;
  const efi::Status status = efi::Locate<zentor::SetupServiceProtocol>()->FindCachedVariable(
      name, &zentor::variables::kBoardGuid, &buffer, &size);
  WriteToDebugPort(Format("caller: %s is %r", name, status));
}

class CallerDriver : public board::FormDriver {
  efi::Status OnCallback(Call& call) override {
    if (call.action != efi::BrowserAction::kChanged) return FormDriver::OnCallback(call);
    LookUp(u"Setup");
    LookUp(u"setup");
    uint8_t answer = 0xFF;
    const efi::Status status = efi::Locate<zentor::PostManagerProtocol>()->ShowInfoBox(
        u"Visitor", u"Shall the card be erased?", zentor::MsgBoxType::kYesNo, &answer);
    WriteToDebugPort(Format("caller: answer %d", answer));
    return status;
  }
};

CallerDriver gDriver;

}  // namespace

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  board::IfrBuilder forms({.guid = kFormSetGuid, .title = u"Visitor", .help = u"A form for tests."});
  forms.Form(1, u"Visitor",
             [&] { forms.Action({.prompt = u"Ask a Question", .flags = efi::kIfrQuestionCallback}); });
  if (const efi::Status status = gDriver.Publish(forms); Failed(status)) return status;

  auto* browser = efi::Locate<efi::FormBrowser2>();
  const efi::HiiHandle handle = gDriver.hiiHandle();
  WriteToDebugPort(Format("caller: SendForm gave %r",
                          browser->SendForm(browser, &handle, 1, nullptr, 0, nullptr, nullptr)));
  return gDriver.Withdraw();
}
