#include "efi/protocols/status_code.h"

#include "efi/handles.h"

namespace efi {

void ReportStatusCode(uint32_t type, uint32_t value, const StatusCodeData* data) {
  if (auto* protocol = Locate<StatusCode>()) IgnoreError(protocol->Report(type, value, 0, nullptr, data));
}

}  // namespace efi
