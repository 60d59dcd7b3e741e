#include "tests/update/net/network_test.h"

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/text.h"
#include "tests/support/folders.h"
#include "tests/support/pictures.h"

namespace zentor {
namespace {

constexpr uint16_t kLcp = 0xC021, kPap = 0xC023, kChap = 0xC223, kIpcp = 0x8021;
constexpr uint8_t kRequest = 1, kAck = 2, kNak = 3;
constexpr uint16_t kSession = 0x1234;

}  // namespace

Bytes Hex(std::string_view text) {
  std::string digits(text);
  std::erase(digits, ' ');
  ByteWriter out;
  for (size_t i = 0; i < digits.size(); i += 2) out.U8(ParseUnsigned(Widen(digits.substr(i, 2)), 16).value());
  return out.Take();
}

Bytes Text(std::string_view text) { return ByteWriter().Ascii(text).Take(); }

Bytes DnsReply(ByteSpan query, std::initializer_list<Bytes> answers) {
  ByteWriter reply;
  reply.Append(query.first(2)).U16Be(0x8180).U16Be(1).U16Be(answers.size()).U32(0).Append(query.subspan(12));
  for (const Bytes& answer : answers) reply.Append(answer);
  return reply.Take();
}

Bytes AddressRecord(Ipv4Address address) {
  return ByteWriter().Append(Hex("c00c 0001 0001 0000003c 0004")).Write(address).Take();
}

Bytes MakeZip(const std::string& member, ByteSpan content) {
  WriteHostFile(ScratchPath("member"), content);
  OutputOf(Format(
      "python3 -c 'import sys, zipfile; z = zipfile.ZipFile(sys.argv[1], \"w\", zipfile.ZIP_DEFLATED); "
      "z.writestr(sys.argv[2], sys.stdin.buffer.read()); z.close()' '%a' '%a' < '%a'",
      ScratchPath("archive"), member, ScratchPath("member")));
  return ReadHostFile(ScratchPath("archive"));
}

sim::HttpReply IndexOf(int version, const std::string& path) {
  return {.body =
              Text(Format("<version>\t%04d\r\n<release-date>\t05/11/2024\r\n<path>\t%a\r\n", version, path))};
}

Internet::Internet() {
  adapter.lease = {kStation, {255, 255, 255, 0}, kRouter};
  adapter.answerDatagram = [](const sim::Datagram& query) {
    return DnsReply(query.data, {AddressRecord(kServer)});
  };
  adapter.webServer = kServer;
  adapter.answerRequest = [this](const sim::HttpRequest& request) {
    const auto file = files.find(request.url.substr(request.url.find('/', sizeof("http://"))));
    return file != files.end() ? file->second
                               : sim::HttpReply{efi::HttpStatus::kNotFound, Text("No such file")};
  };
}

Concentrator::Concentrator(sim::Adapter& adapter, Login login) : adapter_(adapter), login_(login) {
  adapter.onFrame = [this](ByteSpan frame) { OnFrame(frame); };
}

void Concentrator::Send(const std::string& from, uint8_t code, uint16_t session, ByteSpan payload) {
  ByteWriter frame;
  frame.Append(BytesOf(sim::Adapter::kAddress).first(6)).Append(Hex(from)).U16Be(code ? 0x8863 : 0x8864);
  frame.U8(0x11).U8(code).U16Be(session).U16Be(payload.size()).Append(payload);
  adapter_.Deliver(frame.Zeros(7).Take());  // Ethernet pads short frames.
}

void Concentrator::SendPpp(ByteSpan frame) { Send(kAddress, 0, kSession, frame); }

void Concentrator::SendPacket(uint16_t protocol, uint8_t code, uint8_t identifier, ByteSpan data) {
  SendPpp(ByteWriter().U16Be(protocol).U8(code).U8(identifier).U16Be(4 + data.size()).Append(data).bytes());
}

void Concentrator::OnFrame(ByteSpan frame) {
  ByteReader in(frame);
  const uint8_t code = in.Seek(15).U8();
  in.Skip(4);
  if (code != 0) return OnDiscovery(code, in.Rest());
  const uint16_t protocol = in.U16Be();
  const uint8_t packetCode = in.U8();
  const uint8_t identifier = in.U8();
  if (hangsUp) return Send(hangUpFrom, 0xA7, kSession, {});
  if (speaksPpp) OnPpp(protocol, packetCode, identifier, in.Skip(2).Rest());
}

void Concentrator::OnDiscovery(uint8_t code, ByteSpan received) {
  terminated = code == 0xA7;
  if (terminated) return;
  ByteWriter tags;
  tags.U16Be(0x0101)
      .U16Be(serviceName.size())
      .Ascii(serviceName)
      .Append(received.subspan(8, 8));  // Host-Uniq
  if (code == 0x09) {
    tags.U16Be(0x0102).U16Be(2).Ascii("AC").U16Be(0x0104).U16Be(cookie.size()).Append(cookie);
    Send(kAddress, 0x07, 0, tags.bytes());
  } else if (received.size() > cookie.size() && ToBytes(received.last(cookie.size())) == cookie) {
    Send(confirmFrom, 0x65, kSession, tags.bytes());
  }
}

void Concentrator::StartIpcp() { SendPacket(kIpcp, kRequest, 1, Hex("0306 64400001")); }

void Concentrator::OnPpp(uint16_t protocol, uint8_t code, uint8_t identifier, ByteSpan data) {
  if (protocol == kLcp && code == kRequest) {
    const char* login = login_ == Login::kPap ? "0304 c023" : login_ == Login::kChap ? "0305 c223 05" : "";
    SendPacket(kLcp, kRequest, 1, Hex(Format("0104 05d4 %a 0506 01020304", login)));
    SendPacket(kLcp, kAck, identifier, data);
    if (login_ == Login::kChap) SendPacket(kChap, 1, 9, Text("\x14twenty bytes of saltAC"));
    if (login_ == Login::kNone) StartIpcp();
  } else if (protocol == kPap) {
    const bool known = ToBytes(data) == ByteWriter()
                                            .U8(static_cast<uint8_t>(papName.size()))
                                            .Ascii(papName)
                                            .U8(static_cast<uint8_t>(papPassword.size()))
                                            .Ascii(papPassword)
                                            .Take();
    SendPacket(kPap, known ? kAck : kNak, identifier, Hex("00"));
    if (known) StartIpcp();
  } else if (protocol == kChap) {
    const Bytes digest = OutputOf("printf '\\011open-sesametwenty bytes of salt' | md5sum");
    const bool known =
        ToBytes(data) == ByteWriter().U8(16).Append(Hex(ByteReader(digest).Ascii(32))).Ascii("reader").Take();
    SendPacket(kChap, known ? 3 : 4, identifier, {});
    if (known) StartIpcp();
  } else if (protocol == kIpcp && code == kRequest) {
    const Bytes wanted = Hex("0306 6440004d 8106 64400035 8306 64400036");
    const bool agreed = ToBytes(data) == wanted;
    if (agreed) StartIpcp();  // As if our acknowledgement of its request had been lost.
    SendPacket(kIpcp, agreed ? kAck : kNak, identifier, wanted);
  }
}

}  // namespace zentor
