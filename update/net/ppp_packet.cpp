#include "update/net/ppp_packet.h"

#include <algorithm>

#include "base/byte_reader.h"

namespace zentor {
namespace {

constexpr size_t kPacketHeaderSize = 4;
constexpr size_t kOptionHeaderSize = 2;

}  // namespace

std::optional<PppPacket> ParsePppPacket(PppProtocol protocol, ByteSpan information) {
  ByteReader in(information);
  const PppCode code{in.U8()};
  const uint8_t identifier = in.U8();
  const size_t length = in.U16Be();
  if (length < kPacketHeaderSize || length > information.size()) return std::nullopt;
  return PppPacket{protocol, code, identifier, in.Bytes(length - kPacketHeaderSize),
                   information.first(length)};
}

std::optional<PppOptions> ParsePppOptions(ByteSpan data) {
  PppOptions options;
  for (ByteReader in(data); !in.AtEnd();) {
    const uint8_t type = in.U8();
    const size_t length = in.U8();
    if (length < kOptionHeaderSize) return std::nullopt;
    options.push_back({type, in.Bytes(length - kOptionHeaderSize)});
    if (!in.ok()) return std::nullopt;
  }
  return options;
}

void AppendPppOption(ByteWriter& out, const PppOption& option) {
  out.U8(option.type).U8(static_cast<uint8_t>(kOptionHeaderSize + option.value.size())).Append(option.value);
}

void PppSender::Request(PppProtocol protocol, PppCode code, ByteSpan data) {
  Send(protocol, code, ++lastIdentifier_, data);
}

void PppSender::Reply(const PppPacket& received, PppCode code, ByteSpan data) {
  Send(received.protocol, code, received.identifier, data);
}

void PppSender::Send(PppProtocol protocol, PppCode code, uint8_t identifier, ByteSpan data) {
  data = data.first(std::min(data.size(), kPppMru - kPacketHeaderSize));
  Bytes frame = ByteWriter()
                    .U16Be(static_cast<uint16_t>(protocol))
                    .Write(code)
                    .U8(identifier)
                    .U16Be(static_cast<uint16_t>(kPacketHeaderSize + data.size()))
                    .Append(data)
                    .Take();
  transmit_(frame);
  Wipe(frame);  // It may hold a password.
}

}  // namespace zentor
