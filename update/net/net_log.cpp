#include "update/net/net_log.h"

#include "efi/protocols/status_code.h"

namespace zentor {
namespace {

constexpr uint32_t kDebugMessageCode = 0x03000000;
constexpr size_t kMaxMessageLength = 2007;
constexpr std::string_view kOverflowNotice = "... DEBUG BUFFER OVERFLOW!!!\n";

}  // namespace

void NetLogText(std::string text) {
  if (text.size() > kMaxMessageLength) {
    text.resize(kMaxMessageLength - kOverflowNotice.size());
    text += kOverflowNotice;
  }
  constexpr uint16_t kHeaderSize = sizeof(efi::StatusCodeData);
  const efi::StatusCodeString report{
      .header = {.headerSize = kHeaderSize,
                 .size = sizeof(efi::StatusCodeString) - kHeaderSize,
                 .type = efi::StatusCodeString::kType},
      .encoding = efi::StatusCodeString::kAscii,
      .text = text.c_str(),
  };
  efi::ReportStatusCode(efi::kDebugCode, kDebugMessageCode, &report.header);
}

Status LogIfFailed(std::string_view format, Status status) {
  if (Failed(status)) NetLog(format, status);
  return status;
}

}  // namespace zentor
