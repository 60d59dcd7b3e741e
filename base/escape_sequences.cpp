#include "base/escape_sequences.h"

namespace zentor {

std::u16string StripEscapeSequences(std::u16string_view text) {
  std::u16string plain;
  plain.reserve(text.size());
  while (!text.empty()) {
    if (text.starts_with(u"\x1b[") || text.starts_with(u"\\x1b[")) {
      const size_t end = text.find(u'm');
      if (end == text.npos) break;
      text.remove_prefix(end + 1);
    } else {
      plain += text.front();
      text.remove_prefix(1);
    }
  }
  return plain;
}

}  // namespace zentor
