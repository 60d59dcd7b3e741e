// PPPoE frames with their Ethernet header, and the tags of the discovery stage (RFC 2516).
#pragma once

#include <optional>
#include <vector>

#include "base/byte_writer.h"
#include "include/protocols/network_client.h"

namespace zentor {

inline constexpr EthernetAddress kBroadcastAddress = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
inline constexpr uint8_t kPppoeVersionAndType = 0x11;
inline constexpr size_t kMaxPppoeTagBytes = 1484;

enum class EtherType : uint16_t { kPppoeDiscovery = 0x8863, kPppoeSession = 0x8864 };

enum class PppoeCode : uint8_t {
  kSessionData = 0x00,
  kOffer = 0x07,         // PADO
  kInitiation = 0x09,    // PADI
  kRequest = 0x19,       // PADR
  kConfirmation = 0x65,  // PADS
  kTerminate = 0xA7,     // PADT
};

struct PppoeFrame {
  EthernetAddress destination{};
  EthernetAddress source{};
  EtherType etherType = EtherType::kPppoeDiscovery;
  PppoeCode code = PppoeCode::kSessionData;
  uint16_t sessionId = 0;
  ByteSpan payload;
};

// The payload is a view into `bytes`. The reason for a refusal is logged.
std::optional<PppoeFrame> ParsePppoeFrame(ByteSpan bytes);
Bytes BuildPppoeFrame(const PppoeFrame& frame);

enum class PppoeTagType : uint16_t {
  kEndOfList = 0x0000,
  kServiceName = 0x0101,
  kAcName = 0x0102,
  kHostUniq = 0x0103,
  kAcCookie = 0x0104,
  kServiceNameError = 0x0201,
  kAcSystemError = 0x0202,
  kGenericError = 0x0203,
};

// What a discovery frame's tags say. Where a tag that is not a list repeats, the last one counts.
struct PppoeTags {
  std::vector<Bytes> serviceNames;
  std::optional<Bytes> acName;
  std::optional<Bytes> acCookie;
  std::optional<uint32_t> hostUniq;
  const char* error = nullptr;  // The name of an error tag.
};
std::optional<PppoeTags> ParsePppoeTags(ByteSpan payload);
void PPPOE_Add_Tag(ByteWriter& payload, PppoeTagType type, ByteSpan value);

}  // namespace zentor
