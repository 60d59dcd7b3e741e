#include "update/net/net_log.h"

#include "efi/protocols/status_code.h"

namespace zentor {
namespace {

constexpr uint32_t kDebugMessageCode = 0x03000000;
constexpr size_t kMaxMessageLength = 2007;
constexpr std::string_view kOverflowNotice = "... DEBUG BUFFER OVERFLOW!!!\n";

struct StringReport {
  static constexpr Guid kType = "92D11080-496F-4D95-BE7E-037488382B0A"_guid;
  static constexpr uint32_t kAscii = 0;

  efi::StatusCodeData header;
  uint32_t encoding;
  const char* text;
};

}  // namespace

void NetLogText(std::string text) {
  if (text.size() > kMaxMessageLength) {
    text.resize(kMaxMessageLength - kOverflowNotice.size());
    text += kOverflowNotice;
  }
  constexpr uint16_t kHeaderSize = sizeof(efi::StatusCodeData);
  const StringReport report{
      .header = {.headerSize = kHeaderSize,
                 .size = sizeof(StringReport) - kHeaderSize,
                 .type = StringReport::kType},
      .encoding = StringReport::kAscii,
      .text = text.c_str(),
  };
  efi::ReportStatusCode(efi::kDebugCode, kDebugMessageCode, &report.header);
}

Status LogIfFailed(std::string_view format, Status status) {
  if (Failed(status)) NetLog(format, status);
  return status;
}

}  // namespace zentor
