#include "update/net/dns_message.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/text.h"
#include "update/net/net_log.h"

namespace zentor {
namespace {

constexpr size_t kMaxLabelLength = 31;
constexpr size_t kMaxQuerySize = 128;

constexpr uint16_t kResponse = 0x8000;
constexpr uint16_t kRecursionDesired = 0x0100;
constexpr uint16_t kRecursionAvailable = 0x0080;

constexpr uint16_t kTypeA = 1;
constexpr uint16_t kClassInternet = 1;

struct Header {
  uint16_t id;
  uint16_t flags;
  uint16_t questions;
  uint16_t answers;
};

Header ReadHeader(ByteReader& in) {
  const Header header{in.U16Be(), in.U16Be(), in.U16Be(), in.U16Be()};
  in.Skip(2 * sizeof(uint16_t));  // The counts of the two sections that are not read.
  return header;
}

void SkipName(ByteReader& in) {
  constexpr uint8_t kPointerMark = 0xC0;
  while (const uint8_t length = in.U8()) {
    if (length >= kPointerMark) {
      in.Skip(1);
      return;
    }
    in.Skip(length);
  }
}

bool ReadIsInternetAddress(ByteReader& in) {
  const uint16_t type = in.U16Be();
  return in.U16Be() == kClassInternet && type == kTypeA;
}

std::nullopt_t Refuse(std::string_view reason) {
  NetLog(reason);
  return std::nullopt;
}

std::optional<Ipv4Address> FirstAddress(ByteReader& in, uint16_t answers) {
  for (; answers > 0; --answers) {
    SkipName(in);
    const bool isAddress = ReadIsInternetAddress(in);
    in.Skip(sizeof(uint32_t));  // The time to live.
    const ByteSpan data = in.Bytes(in.U16Be());
    if (!in.ok()) break;
    NetLog("AnswerLen = %d\n", data.size());
    if (isAddress && data.size() == sizeof(Ipv4Address)) return ByteReader(data).Read<Ipv4Address>();
  }
  return Refuse("no IP answer!\n");
}

}  // namespace

std::optional<Bytes> DNS_BuildQuery(uint16_t transactionId, std::string_view name) {
  ByteWriter query;
  query.U16Be(transactionId).U16Be(kRecursionDesired);
  query.U16Be(1).U16Be(0).U16Be(0).U16Be(0);  // One question and nothing else.
  for (const std::string_view label : Split(name, '.')) {
    if (label.empty() || label.size() > kMaxLabelLength) return std::nullopt;
    query.U8(static_cast<uint8_t>(label.size())).Ascii(label);
  }
  query.U8(0).U16Be(kTypeA).U16Be(kClassInternet);
  if (name.empty() || query.size() > kMaxQuerySize) return std::nullopt;
  return query.Take();
}

std::optional<Ipv4Address> DNS_CheckResponse(ByteSpan query, ByteSpan reply) {
  ByteReader asked(query);
  const Header question = ReadHeader(asked);
  const ByteSpan name = asked.Bytes(asked.remaining() - sizeof(kTypeA) - sizeof(kClassInternet));

  ByteReader in(reply);
  const Header header = ReadHeader(in);
  if (header.id != question.id) return Refuse("Transaction ID wrong!\n");
  if (!(header.flags & kResponse) || !(header.flags & kRecursionAvailable)) {
    return Refuse("Query error: not standard query!\n");
  }
  if (header.questions != question.questions) return Refuse("question count wrong!\n");
  if (!std::ranges::equal(in.Bytes(name.size()), name)) return Refuse("question query wrong!\n");
  if (!ReadIsInternetAddress(in)) return Refuse("Not Type A,Class IN!\n");
  return FirstAddress(in, header.answers);
}

}  // namespace zentor
