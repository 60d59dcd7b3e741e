#include "update/net/net_random.h"

#include "efi/tables.h"

namespace zentor {

uint32_t NetRandom() {
  efi::Time now{};
  IgnoreError(gRT->GetTime(&now, nullptr));
  const uint32_t mixed = (255u - now.hour) << 24 | now.day << 16 | now.minute << 8 | now.second;
  return mixed ^ now.year << 7 ^ now.nanosecond;
}

}  // namespace zentor
