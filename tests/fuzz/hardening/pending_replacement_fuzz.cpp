// Any bytes as the record of a replacement under way: a name comes out only when the record is that name
// (with what it names, from this build), whole, and the name stays in its folder.
#include <algorithm>
#include <cstdlib>

#include "base/byte_writer.h"
#include "frontend/file_replacement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  const ByteSpan record = BytesAt(data, size);
  const std::optional<PendingReplacement> pending = ParsePendingReplacement(record);
  if (!pending) return 0;
  const std::u16string* name = &pending->name;
  // Nothing that leads out of the folder, and nothing that FAT refuses.
  if (name->empty() || name->size() > 255 || name->find_first_of(u"\\/:*?\"<>|") != name->npos ||
      name->find_first_not_of(u". ") == name->npos ||
      std::any_of(name->begin(), name->end(), [](char16_t c) { return c < u' '; }))
    std::abort();
  const Bytes again =
      pending->content ? MakePendingReplacement(*name, *pending->content) : ByteWriter().Utf16z(*name).Take();
  if (!std::equal(again.begin(), again.end(), record.begin(), record.end())) std::abort();
  return 0;
}
