// The Status Code protocol: progress, error and debug reports to whoever the platform lets listen.
#pragma once

#include "efi/types.h"

namespace efi {

inline constexpr uint32_t kProgressCode = 1;
inline constexpr uint32_t kErrorCode = 2;
inline constexpr uint32_t kDebugCode = 3;
inline constexpr uint32_t kErrorMajor = 0x80000000;

// Heads a report's extended data; `size` bytes follow it.
struct StatusCodeData {
  uint16_t headerSize;
  uint16_t size;
  Guid type;
};
static_assert(sizeof(StatusCodeData) == 20);

// The extended data that carries a message.
struct StatusCodeString {
  static constexpr Guid kType = "92D11080-496F-4D95-BE7E-037488382B0A"_guid;
  static constexpr uint32_t kAscii = 0;
  StatusCodeData header;
  uint32_t encoding;
  const char* text;
};

struct StatusCode {
  static constexpr Guid kGuid = "D2B2B828-0826-48A7-B3DF-983C006024F0"_guid;
  Status(EFIAPI* Report)(uint32_t type, uint32_t value, uint32_t instance, const Guid* caller,
                         const StatusCodeData* data);
};

// Does nothing on a platform without the protocol.
void ReportStatusCode(uint32_t type, uint32_t value, const StatusCodeData* data = nullptr);

}  // namespace efi
