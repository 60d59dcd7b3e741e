#include "board/firmware/stock_browser.h"

#include "base/format.h"
#include "board/board.h"
#include "efi/handles.h"
#include "efi/protocols/hii.h"

namespace board {
namespace {

efi::FormBrowser2* gStockBrowser = nullptr;
efi::FormBrowser2 gStockEntries{};

// The stock browser itself as long as no other is installed.
efi::FormBrowser2* InstalledBrowser() {
  auto* browser = efi::Locate<efi::FormBrowser2>();
  return browser && browser != gStockBrowser ? browser : nullptr;
}

efi::Status EFIAPI ForwardSendForm(efi::FormBrowser2* self, const efi::HiiHandle* handles, size_t count,
                                   const efi::Guid* formSet, uint16_t formId, const void* screen,
                                   efi::BrowserActionRequest* request) {
  efi::FormBrowser2* browser = InstalledBrowser();
  if (!browser) return gStockEntries.SendForm(self, handles, count, formSet, formId, screen, request);
  Log("board: the stock browser's SendForm goes to the installed one");
  const efi::Status status = browser->SendForm(browser, handles, count, formSet, formId, screen, request);
  const std::string guid = formSet ? zentor::Format("%s", *formSet) : std::string("none");
  Log(zentor::Format("board: SendForm of %d form sets for form set GUID %s and form %d: %r", count, guid,
                     formId, status));
  return status;
}

efi::Status EFIAPI ForwardBrowserCallback(efi::FormBrowser2* self, size_t* size, char16_t* results,
                                          bool retrieve, const efi::Guid* guid, const char16_t* name) {
  efi::FormBrowser2* browser = InstalledBrowser();
  if (!browser) return gStockEntries.BrowserCallback(self, size, results, retrieve, guid, name);
  return browser->BrowserCallback(browser, size, results, retrieve, guid, name);
}

}  // namespace

void ForwardStockFormBrowser() {
  gStockBrowser = efi::Locate<efi::FormBrowser2>();
  if (!gStockBrowser) return;
  gStockEntries = *gStockBrowser;
  gStockBrowser->SendForm = ForwardSendForm;
  gStockBrowser->BrowserCallback = ForwardBrowserCallback;
}

}  // namespace board
