#include "base/escape_sequences.h"

#include <algorithm>

namespace zentor {

size_t EscapeSequenceLength(std::u16string_view text) {
  if (!text.starts_with(u"\x1b[") && !text.starts_with(u"\\x1b[")) return 0;
  return std::min(text.find(u'm'), text.size() - 1) + 1;
}

std::u16string StripEscapeSequences(std::u16string_view text) {
  std::u16string plain;
  plain.reserve(text.size());
  while (!text.empty()) {
    const size_t escapeLength = EscapeSequenceLength(text);
    if (escapeLength == 0) plain += text.front();
    text.remove_prefix(std::max<size_t>(escapeLength, 1));
  }
  return plain;
}

}  // namespace zentor
