// Any bytes as the record of a replacement under way: a name comes out only when the record is that name,
// whole, and the name stays in its folder.
#include <cstdlib>

#include "base/byte_writer.h"
#include "frontend/file_replacement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  const ByteSpan record = BytesAt(data, size);
  const std::optional<std::u16string> name = ParsePendingReplacement(record);
  if (!name) return 0;
  if (name->empty() || name->size() > 255 ||
      name->find_first_of(std::u16string_view(u"\\/:\0", 4)) != name->npos)
    std::abort();
  const Bytes again = ByteWriter().Utf16z(*name).Take();
  if (!std::equal(again.begin(), again.end(), record.begin(), record.end())) std::abort();
  return 0;
}
