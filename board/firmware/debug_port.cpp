#include "board/firmware/debug_port.h"

#include "efi/processor.h"

namespace board {

void WriteToDebugPort(std::string_view line) {
  constexpr uint16_t kDebugPort = 0xE9;
  for (const char c : line) efi::Out8(kDebugPort, c);
  if (!line.ends_with('\n')) efi::Out8(kDebugPort, '\n');
}

}  // namespace board
