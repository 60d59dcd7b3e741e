// Fills the version numbers and the year into the version line and the setup banner.
#include <optional>

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/text.h"
#include "data/string_ids.h"
#include "efi/handles.h"
#include "engine/hii_strings.h"
#include "include/languages.h"
#include "include/protocols/version.h"
#include "include/string_lookup.h"
#include "include/text_screen.h"

namespace zentor {
namespace {

// In BCD: the strings print them as hexadecimal.
struct Version {
  uint32_t major;
  uint32_t minor;
  uint32_t build;
  uint32_t year;
};

constexpr Version kBuiltInVersion = {.major = 0x2, .minor = 0x17, .build = 0x1246, .year = 0x2019};

uint32_t ReadBcd(ByteReader& in, int digits) {
  uint32_t value = 0;
  for (int i = 0; i < digits; ++i) {
    const uint8_t character = in.U8();
    if (!IsDigit(character)) in.Fail();
    value = value << 4 | (character & 0xF);
  }
  return value;
}

std::optional<Version> ReadBoardVersion() {
  auto* board = efi::Locate<VersionProtocol>();
  const void* text = nullptr;
  size_t size = 0;
  if (!board || Failed(board->GetItem(VersionProtocol::kVersionText, &text, &size)) || !text)
    return std::nullopt;
  ByteReader in(BytesAt(text, size));
  const Version version = {.major = ReadBcd(in, 1),
                           .minor = ReadBcd(in.Skip(1), 2),
                           .build = ReadBcd(in.Skip(1), 4),
                           .year = ReadBcd(in.Skip(1), 4)};
  if (!in.ok()) return std::nullopt;
  return version;
}

template <typename... Numbers>
void FillInEveryLanguage(StringId string, Numbers... numbers) {
  const auto id = static_cast<uint16_t>(string);
  for (const LanguageRecord& language : gLanguageList) {
    const auto format = FindHiiString(kOwnHiiHandle, id, language.code);
    if (!format) return;
    SetHiiString(kOwnHiiHandle, id, language.code, Format(*format, numbers...));
  }
}

}  // namespace

void UpdateVersionStrings() {
  const Version version = ReadBoardVersion().value_or(kBuiltInVersion);
  FillInEveryLanguage(StringId::kVersionLine, version.major, version.minor, version.build, version.year);
}

void UpdateBannerStrings() {
  UpdateVersionStrings();
  FillInEveryLanguage(StringId::kSetupBanner, kBuiltInVersion.year);
}

}  // namespace zentor
