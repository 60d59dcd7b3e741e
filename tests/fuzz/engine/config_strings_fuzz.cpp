// Any text as a configuration string: what a driver answers, and what it hands to BrowserCallback.
#include <cstdlib>

#include "base/config_string.h"
#include "base/text.h"
#include "efi/handles.h"
#include "engine/config_routing.h"
#include "engine/value_cache.h"
#include "tests/support/machine.h"
#include "tests/support/test_forms.h"

namespace zentor {
namespace {

const ControlRecord& StartOnce() {
  Machine().LoadDriver();
  // Not freed, because the control returned belongs to these forms and is used for all inputs.
  static auto* forms = new TestForms;
  forms->ifr.Form(1, u"Form", [] { forms->ifr.CheckBox({u"Box", u"", forms->store.At(0)}); });
  forms->Open();
  return forms->Control(u"Box");
}

}  // namespace
}  // namespace zentor

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  static const ControlRecord& control = StartOnce();
  std::u16string text = Widen({reinterpret_cast<const char*>(data), size});

  CheckConfigResponse(text, size % 2);
  if (const auto named = FindStoreNamedValue(text, {}, u"VALUE"); named && named->find(u'&') != named->npos)
    std::abort();
  const auto digits = FindConfigValue(text, u"VALUE").value_or(text);
  // A width from 1 to 20: an input of 19 bytes gives 20, one of 20 bytes gives 1.
  const size_t width = 1 + size % 20;
  DecodeNamedValue(digits, width);
  if (const auto block = DecodeConfigBlock(digits, width)) {
    // What was decoded once must come out the same after being encoded and decoded again at the
    // same width.
    if (DecodeConfigBlock(EncodeConfigBlock(*block), width) != block) std::abort();
  }
  if (const auto range = ReadConfigRange(text, {}, u"", size % 7, width); range && range->size() != width)
    std::abort();

  // Stays in scope while BrowserCallback runs, so that the call is made on behalf of this
  // control's form set and variable.
  const DriverCall call(control.formSet, control.variable);
  auto* browser = efi::Locate<efi::FormBrowser2>();
  size_t unusedSize = 0;
  IgnoreError(browser->BrowserCallback(browser, &unusedSize, text.data(), false, nullptr, nullptr));
  // No text may change the length of the cached variable.
  if (gValueCache[control.variable].size() != gVariableList[control.variable].size) std::abort();
  return 0;
}
