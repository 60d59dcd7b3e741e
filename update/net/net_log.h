// The network client's log, which goes out as debug status codes. Never give it a login name or a password.
#pragma once

#include <string>

#include "base/format.h"

namespace zentor {

void NetLogText(std::string text);

template <typename... Arguments>
void NetLog(std::string_view format, const Arguments&... arguments) {
  NetLogText(Format(format, arguments...));
}

// Passes `status` on, after logging it with `format` if it is a failure.
Status LogIfFailed(std::string_view format, Status status);

}  // namespace zentor
