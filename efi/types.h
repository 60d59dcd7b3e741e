// The basic vocabulary of UEFI: status codes, GUIDs, handles, time and task priorities.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The calling convention of every function that firmware calls or provides.
#define EFIAPI __attribute__((ms_abi))

namespace efi {

using Bytes = std::vector<std::byte>;
using ByteSpan = std::span<const std::byte>;

using Handle = struct OpaqueHandle*;
using HiiHandle = struct OpaqueHiiHandle*;
using EventHandle = struct OpaqueEvent*;
using PhysicalAddress = uint64_t;

// UEFI's BOOLEAN where another driver writes it: any non-zero byte is true, which `bool` does not allow.
using Boolean = uint8_t;

inline constexpr uint64_t kErrorBit = uint64_t{1} << 63;

enum class [[nodiscard]] Status : uint64_t{
    EFI_SUCCESS = 0,
    EFI_WARN_UNKNOWN_GLYPH = 1,
    EFI_WARN_DELETE_FAILURE = 2,
    EFI_LOAD_ERROR = kErrorBit | 1,
    EFI_INVALID_PARAMETER,
    EFI_UNSUPPORTED,
    EFI_BAD_BUFFER_SIZE,
    EFI_BUFFER_TOO_SMALL,
    EFI_NOT_READY,
    EFI_DEVICE_ERROR,
    EFI_WRITE_PROTECTED,
    EFI_OUT_OF_RESOURCES,
    EFI_VOLUME_CORRUPTED,
    EFI_VOLUME_FULL,
    EFI_NO_MEDIA,
    EFI_MEDIA_CHANGED,
    EFI_NOT_FOUND,
    EFI_ACCESS_DENIED,
    EFI_NO_RESPONSE,
    EFI_NO_MAPPING,
    EFI_TIMEOUT,
    EFI_NOT_STARTED,
    EFI_ALREADY_STARTED,
    EFI_ABORTED,
    EFI_ICMP_ERROR,
    EFI_TFTP_ERROR,
    EFI_PROTOCOL_ERROR,
    EFI_INCOMPATIBLE_VERSION,
    EFI_SECURITY_VIOLATION,
    EFI_CRC_ERROR,
    EFI_END_OF_MEDIA,
    EFI_END_OF_FILE = kErrorBit | 31,
    EFI_INVALID_LANGUAGE,
    EFI_COMPROMISED_DATA,
    EFI_IP_ADDRESS_CONFLICT,
    EFI_HTTP_ERROR,
};

constexpr bool Failed(Status status) { return (static_cast<uint64_t>(status) & kErrorBit) != 0; }
constexpr bool Succeeded(Status status) { return !Failed(status); }

// For steps that all go on when one fails: the first failure is the one to report.
constexpr void KeepFirstFailure(Status& first, Status next) {
  if (Succeeded(first)) first = next;
}

// Marks a call whose failure changes nothing for the caller.
constexpr void IgnoreError(Status) {}

// "Not Found", "Device Error" and so on, for messages and logs.
const char* StatusName(Status status);

struct Guid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];

  friend constexpr bool operator==(const Guid&, const Guid&) = default;
};
static_assert(sizeof(Guid) == 16);

void GuidLiteralIsMalformed();  // Never defined: reaching it stops the compilation.

// "7B59104A-C00D-4158-87FF-F04D6396A915"_guid
consteval Guid operator""_guid(const char* text, size_t length) {
  if (length != 36) GuidLiteralIsMalformed();
  const auto field = [text](size_t first, size_t digits) {
    uint32_t value = 0;
    for (size_t i = first; i < first + digits; ++i) {
      const char c = static_cast<char>(text[i] | 0x20);
      if (!(c >= '0' && c <= '9') && !(c >= 'a' && c <= 'f')) GuidLiteralIsMalformed();
      value = value * 16 + (c <= '9' ? c - '0' : c - 'a' + 10);
    }
    return value;
  };
  Guid guid{field(0, 8), static_cast<uint16_t>(field(9, 4)), static_cast<uint16_t>(field(14, 4)), {}};
  for (size_t i = 0; i < 8; ++i) guid.data4[i] = static_cast<uint8_t>(field((i < 2 ? 19 : 20) + 2 * i, 2));
  return guid;
}

struct Time {
  uint16_t year;
  uint8_t month;
  uint8_t day;
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
  uint8_t pad1;
  uint32_t nanosecond;
  int16_t timeZone;
  uint8_t daylight;
  uint8_t pad2;
};
static_assert(sizeof(Time) == 16);

enum class Tpl : uint64_t { TPL_APPLICATION = 4, TPL_CALLBACK = 8, TPL_NOTIFY = 16, TPL_HIGH_LEVEL = 31 };

}  // namespace efi

// Every layer speaks these, so they need no prefix.
using enum efi::Status;
using enum efi::Tpl;
using efi::operator""_guid;
