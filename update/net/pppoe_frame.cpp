#include "update/net/pppoe_frame.h"

#include "base/byte_reader.h"
#include "update/net/net_log.h"

namespace zentor {
namespace {

bool TakeTag(PppoeTags& tags, PppoeTagType type, ByteSpan value) {
  switch (type) {
    case PppoeTagType::kServiceName: tags.serviceNames.push_back(ToBytes(value)); break;
    case PppoeTagType::kAcName: tags.acName = ToBytes(value); break;
    case PppoeTagType::kAcCookie: tags.acCookie = ToBytes(value); break;
    case PppoeTagType::kServiceNameError: tags.error = "Service-Name-Error"; break;
    case PppoeTagType::kAcSystemError: tags.error = "AC-System-Error"; break;
    case PppoeTagType::kGenericError: tags.error = "Generic-Error"; break;
    case PppoeTagType::kHostUniq:
      if (value.size() != sizeof(uint32_t)) {
        NetLog("Host-Uniq tag has wrong length: %d\n", value.size());
        return false;
      }
      tags.hostUniq = ByteReader(value).U32();
      break;
    default: break;
  }
  return true;
}

}  // namespace

std::optional<PppoeFrame> ParsePppoeFrame(ByteSpan bytes) {
  ByteReader in(bytes);
  PppoeFrame frame;
  frame.destination = in.Read<EthernetAddress>();
  frame.source = in.Read<EthernetAddress>();
  frame.etherType = EtherType{in.U16Be()};
  const uint8_t versionAndType = in.U8();
  frame.code = PppoeCode{in.U8()};
  frame.sessionId = in.U16Be();
  const uint16_t length = in.U16Be();
  frame.payload = in.Bytes(length);

  if (!in.ok()) {
    NetLog("Wrong Length: %d\n", length);
  } else if (versionAndType != kPppoeVersionAndType) {
    NetLog("Wrong Type: 0x%x\n", versionAndType);
  } else {
    return frame;
  }
  return std::nullopt;
}

Bytes BuildPppoeFrame(const PppoeFrame& frame) {
  ByteWriter out;
  out.Write(frame.destination).Write(frame.source).U16Be(static_cast<uint16_t>(frame.etherType));
  out.U8(kPppoeVersionAndType).Write(frame.code).U16Be(frame.sessionId);
  return out.U16Be(static_cast<uint16_t>(frame.payload.size())).Append(frame.payload).Take();
}

std::optional<PppoeTags> ParsePppoeTags(ByteSpan payload) {
  PppoeTags tags;
  for (ByteReader in(payload); !in.AtEnd();) {
    const PppoeTagType type{in.U16Be()};
    const ByteSpan value = in.Bytes(in.U16Be());
    if (!in.ok() || (type == PppoeTagType::kEndOfList && !value.empty())) {
      NetLog("Tags is Invalid\n");
      return std::nullopt;
    }
    if (type == PppoeTagType::kEndOfList) break;
    if (!TakeTag(tags, type, value)) return std::nullopt;
  }
  return tags;
}

void PPPOE_Add_Tag(ByteWriter& payload, PppoeTagType type, ByteSpan value) {
  payload.U16Be(static_cast<uint16_t>(type)).U16Be(static_cast<uint16_t>(value.size())).Append(value);
}

}  // namespace zentor
