#include "platform/boot/load_option.h"

#include "base/byte_reader.h"
#include "base/text.h"
#include "efi/protocols/unicode_collation.h"

namespace zentor {

// A load option is writable by the OS, so no length in it is trusted.
std::optional<BootOptionRecord> ParseLoadOption(ByteSpan variable) {
  ByteReader in(variable);
  BootOptionRecord option;
  option.attributes = in.U32();
  const uint16_t pathListLength = in.U16();
  option.description = in.Utf16z();
  const ByteSpan pathList = in.Bytes(pathListLength);
  option.path = efi::DevicePath::Parse(pathList);
  if (!in.ok() || !option.path.valid()) return std::nullopt;
  option.morePaths = ToBytes(pathList.subspan(option.path.bytes().size()));
  option.optionalData = ToBytes(in.Rest());
  return option;
}

std::optional<uint16_t> MatchNumberedName(std::u16string_view name, std::u16string_view prefix) {
  constexpr size_t kDigits = 4;
  if (name.size() != prefix.size() + kDigits) return std::nullopt;
  efi::UnicodeCollation* collation = efi::LocateUnicodeCollation();
  const std::u16string pattern = std::u16string(prefix) + u"[0-9a-f][0-9a-f][0-9a-f][0-9a-f]";
  if (!collation || !collation->MetaiMatch(collation, std::u16string(name).c_str(), pattern.c_str())) {
    return std::nullopt;
  }
  return ParseUnsigned(name.substr(prefix.size()), 16);
}

efi::NodeKind FirstNodeKind(const efi::DevicePath& path) {
  const auto nodes = path.Nodes();
  return nodes.empty() ? efi::NodeKind::kEnd : nodes.front().kind;
}

bool IsLegacyPath(const efi::DevicePath& path) {
  // Early firmware used the type's top bit as a flag.
  constexpr uint16_t kTypeFlag = 0x8000;
  return efi::NodeKind(static_cast<uint16_t>(FirstNodeKind(path)) & ~kTypeFlag) == efi::NodeKind::kBbs;
}

bool BootOptionRecord::IsLegacy() const { return IsLegacyPath(path); }

BbsDeviceType BootOptionRecord::LegacyType() const {
  return BbsDeviceType{IsLegacy() ? ByteReader(path.Nodes().front().data).U16() : uint16_t{0}};
}

}  // namespace zentor
