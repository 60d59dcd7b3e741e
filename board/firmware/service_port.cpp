#include "board/firmware/service_port.h"

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/text.h"
#include "board/global_variables.h"
#include "efi/event.h"
#include "efi/processor.h"
#include "efi/variables.h"

namespace board {
namespace {

using zentor::ByteReader;
using zentor::Format;

// COM3, which the stock firmware does not make a console.
constexpr uint16_t kDataPort = 0x3E8;
constexpr uint16_t kLineStatusPort = kDataPort + 5;
constexpr uint8_t kDataReady = 0x01, kTransmitterEmpty = 0x20, kNoDevice = 0xFF;

void AwaitLineStatus(uint8_t bit) {
  while (!(efi::In8(kLineStatusPort) & bit)) continue;
}

void SendLine(const std::string& line) {
  for (const char c : line + '\n') {
    AwaitLineStatus(kTransmitterEmpty);
    efi::Out8(kDataPort, c);
  }
}

std::string ReceiveLine() {
  for (std::string line;;) {
    AwaitLineStatus(kDataReady);
    const char c = static_cast<char>(efi::In8(kDataPort));
    if (c == '\n') return line;
    line += c;
  }
}

std::string ToHex(efi::ByteSpan bytes) {
  std::string text;
  for (const std::byte byte : bytes) text += Format("%02x", byte);
  return text;
}

efi::Bytes FromHex(std::string_view text) {
  efi::Bytes bytes;
  for (; text.size() >= 2; text.remove_prefix(2)) {
    bytes.push_back(
        static_cast<std::byte>(zentor::ParseUnsigned(zentor::Widen(text.substr(0, 2)), 16).value_or(0)));
  }
  return bytes;
}

std::string Answer(std::string_view request) {
  auto words = zentor::Split(request, ' ');
  words.resize(5);
  const auto guid = ByteReader(FromHex(words[1])).Read<efi::Guid>();
  if (words[0] == "table")
    return "ok " + ToHex(zentor::BytesOf(reinterpret_cast<uintptr_t>(efi::FindConfigurationTable(guid))));

  const std::u16string name = ByteReader(FromHex(words[2])).Utf16z();
  if (words[0] == "unreadable") {
    MakeUnreadable({name, guid});
    return "ok";
  }
  if (words[0] == "unwritable") {
    MakeUnwritable({name, guid});
    return "ok";
  }
  uint32_t attributes = ByteReader(FromHex(words[3])).U32();
  efi::Bytes data = FromHex(words[4]);
  const bool writes = words[0] == "set";
  const efi::Status status = writes ? efi::WriteVariable({name, guid}, attributes, data)
                                    : efi::ReadVariable({name, guid}, data, &attributes);
  if (Failed(status)) return Format("error %r", status);
  return writes ? "ok" : Format("ok %s %s", ToHex(zentor::BytesOf(attributes)), ToHex(data));
}

void EFIAPI ServeWaitingRequest(efi::EventHandle, void*) {
  if (efi::In8(kLineStatusPort) & kDataReady) SendLine(Answer(ReceiveLine()));
}

}  // namespace

bool StartServicePort() {
  if (efi::In8(kLineStatusPort) == kNoDevice) return false;
  SendLine("ready");
  for (std::string request; (request = ReceiveLine()) != "go";) SendLine(Answer(request));
  // Above the priority of the password prompts, so that it also answers while one of them waits.
  efi::Event::Timer(efi::TimerDelay::kPeriodic, efi::Milliseconds(50), ServeWaitingRequest, nullptr,
                    TPL_NOTIFY)
      .Release();
  return true;
}

}  // namespace board
