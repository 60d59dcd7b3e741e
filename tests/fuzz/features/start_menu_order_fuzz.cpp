// Any bytes as "FPLayoutOrder": the start menu keeps each of its buttons, once.
#include <algorithm>
#include <cstdlib>

#include "base/bytes.h"
#include "frontend/pages/start_menu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  const std::vector<uint16_t> all = ParseStartMenuOrder({});
  const std::vector<uint16_t> order = ParseStartMenuOrder(BytesAt(data, size));
  if (!std::is_permutation(order.begin(), order.end(), all.begin(), all.end())) std::abort();
  if (ParseStartMenuOrder(std::as_bytes(std::span(order))) != order) std::abort();
  return 0;
}
