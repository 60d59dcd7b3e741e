// Any text as an option of another driver's one-of question.
#include "gui/controls/option_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  const GuiOptionList list = {{u"", u"", std::u16string(data, data + size)}};
  // Both parsers give back a view, which must lie within the option's own characters: one that
  // starts before them or ends after them traps, while an empty one at either end passes.
  const auto expectInside = [&](std::u16string_view text) {
    const std::u16string_view option = list.options.back();
    if (text.begin() < option.begin() || text.end() > option.end()) __builtin_trap();
  };
  if (const auto colored = ParseColoredOption(list.options.back())) expectInside(colored->text);
  if (const auto status = FindStatusOption(list)) expectInside(status->text);
  return 0;
}
