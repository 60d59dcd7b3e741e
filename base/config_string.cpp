#include "base/config_string.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/text.h"

namespace zentor {
namespace {

constexpr size_t kMaxVariableSize = 0xFFFF;
constexpr size_t kMaxNumberWidth = sizeof(uint64_t);
constexpr size_t kDigitsPerCharacter = 4;
constexpr std::u16string_view kLowerDigits = u"0123456789abcdef";
constexpr std::u16string_view kUpperDigits = u"0123456789ABCDEF";

void AppendHex(std::u16string& out, unsigned value, size_t count, std::u16string_view digits) {
  while (count-- > 0) out += digits[(value >> (4 * count)) & 0xF];
}

void AppendBytes(std::u16string& out, ByteSpan bytes) {
  for (const std::byte byte : bytes) AppendHex(out, static_cast<uint8_t>(byte), 2, kLowerDigits);
}

void AppendText(std::u16string& out, std::u16string_view text, std::u16string_view digits) {
  for (const char16_t c : text) AppendHex(out, c, kDigitsPerCharacter, digits);
}

std::optional<std::u16string_view> ValueOfKey(std::u16string_view pair, std::u16string_view keyAndSign) {
  if (!pair.starts_with(keyAndSign)) return std::nullopt;
  return pair.substr(keyAndSign.size());
}

std::optional<size_t> ParseSize(std::optional<std::u16string_view> digits) {
  const auto size = digits ? ParseUnsigned(*digits, 16) : std::nullopt;
  return size && *size <= kMaxVariableSize ? size : std::nullopt;
}

}  // namespace

std::u16string BuildConfigStoreName(const Guid& guid, std::u16string_view name) {
  std::u16string text = u"GUID=";
  AppendBytes(text, BytesOf(guid));
  text += u"&NAME=";
  AppendText(text, name, kLowerDigits);
  return text;
}

std::u16string BuildConfigHeader(const Guid& guid, std::u16string_view name, ByteSpan devicePath) {
  std::u16string header = BuildConfigStoreName(guid, name) + u"&PATH=";
  AppendBytes(header, devicePath);
  return header;
}

std::u16string BuildConfigRange(size_t offset, size_t width) {
  return Format(u"&OFFSET=%x&WIDTH=%x", offset, width);
}

std::u16string EncodeConfigBlock(ByteSpan bytes) {
  std::u16string digits;
  for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) {
    AppendHex(digits, static_cast<uint8_t>(*byte), 2, kUpperDigits);
  }
  return digits;
}

std::optional<Bytes> DecodeConfigBlock(std::u16string_view digits, size_t width) {
  if (digits.empty()) return std::nullopt;
  Bytes bytes(width);
  for (size_t nibble = 0; nibble < digits.size(); ++nibble) {
    const auto value = HexDigitValue(digits[digits.size() - 1 - nibble]);
    if (!value) return std::nullopt;
    if (nibble / 2 < width) bytes[nibble / 2] |= static_cast<std::byte>(*value << (nibble % 2 * 4));
  }
  return bytes;
}

std::u16string EncodeNamedValue(ByteSpan bytes) {
  if (bytes.size() <= kMaxNumberWidth) return EncodeConfigBlock(bytes);
  std::u16string digits;
  AppendText(digits, ByteReader(bytes).Utf16(bytes.size() / sizeof(char16_t)), kUpperDigits);
  return digits;
}

std::optional<Bytes> DecodeNamedValue(std::u16string_view digits, size_t width) {
  if (width <= kMaxNumberWidth) return DecodeConfigBlock(digits, width);
  Bytes bytes(width);
  const size_t characters = std::min(digits.size() / kDigitsPerCharacter, width / sizeof(char16_t));
  for (size_t i = 0; i < characters; ++i) {
    const auto character = ParseUnsigned(digits.substr(i * kDigitsPerCharacter, kDigitsPerCharacter), 16);
    if (!character) return std::nullopt;
    StoreLittleEndian(std::span(bytes).subspan(i * sizeof(char16_t), sizeof(char16_t)), *character);
  }
  return bytes;
}

std::optional<Bytes> DecodeWholeNamedValue(std::u16string_view digits, size_t width) {
  const bool fits = width <= kMaxNumberWidth
                        ? digits.size() <= 2 * width
                        : digits.size() % kDigitsPerCharacter == 0 &&
                              digits.size() / kDigitsPerCharacter <= width / sizeof(char16_t);
  return fits ? DecodeNamedValue(digits, width) : std::nullopt;
}

std::optional<Bytes> DecodeAnsweredNumber(std::u16string_view digits, size_t width) {
  const size_t most = std::max<size_t>(2 * width, 1);
  while (digits.size() > most && digits.front() == u'0') digits.remove_prefix(1);
  return digits.size() <= most ? DecodeConfigBlock(digits, width) : std::nullopt;
}

std::optional<std::u16string_view> FindConfigValue(std::u16string_view config, std::u16string_view key) {
  const std::u16string marker = u"&" + std::u16string(key) + u"=";
  const size_t start = config.find(marker);
  if (start == config.npos) return std::nullopt;
  config.remove_prefix(start + marker.size());
  return config.substr(0, config.find(u'&'));
}

bool CheckConfigResponse(std::u16string_view response, bool nameValue) {
  const auto skipTo = [&response](std::u16string_view key) {
    const size_t at = response.find(key);
    if (at != response.npos) response.remove_prefix(at);
    return at != response.npos;
  };
  if (!response.starts_with(u"GUID=") || !skipTo(u"&NAME=") || !skipTo(u"&PATH=")) return false;
  return nameValue || (skipTo(u"&OFFSET=") && skipTo(u"&WIDTH=") && skipTo(u"&VALUE="));
}

std::optional<std::vector<ConfigBlock>> ParseConfigBlocks(std::u16string_view config) {
  const std::vector<std::u16string_view> pairs = Split(config, u'&');
  const auto valueAt = [&pairs](size_t index, std::u16string_view keyAndSign) {
    return index < pairs.size() ? ValueOfKey(pairs[index], keyAndSign) : std::nullopt;
  };
  std::vector<ConfigBlock> blocks;
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (!blocks.empty() && valueAt(i, u"GUID=")) break;  // The next variable, or a set of defaults.
    if (!valueAt(i, u"OFFSET=")) continue;
    const auto offset = ParseSize(valueAt(i, u"OFFSET="));
    const auto width = ParseSize(valueAt(i + 1, u"WIDTH="));
    if (!offset || !width || *offset + *width > kMaxVariableSize) return std::nullopt;
    ConfigBlock& block = blocks.emplace_back(ConfigBlock{*offset, *width, {}});
    if (const auto digits = valueAt(i + 2, u"VALUE=")) {
      block.value = DecodeConfigBlock(*digits, *width);
      if (!block.value) return std::nullopt;
    }
  }
  return blocks;
}

std::optional<std::vector<ConfigBlock>> ParseConfigResponse(std::u16string_view config) {
  constexpr size_t kKeysPerBlock = 3;
  std::vector<std::u16string_view> pairs = Split(config, u'&');
  const auto startsWith = [&pairs](size_t index, std::u16string_view keyAndSign) {
    return index < pairs.size() && ValueOfKey(pairs[index], keyAndSign);
  };
  if (startsWith(0, u"GUID=") && startsWith(1, u"NAME=") && startsWith(2, u"PATH=")) {
    pairs.erase(pairs.begin(), pairs.begin() + kKeysPerBlock);
  } else if (!pairs.empty() && pairs.front().empty()) {
    pairs.erase(pairs.begin());  // a body without its header still has the '&' before each block
  }
  if (pairs.empty() || pairs.size() % kKeysPerBlock != 0) return std::nullopt;
  std::vector<ConfigBlock> blocks;
  for (size_t i = 0; i < pairs.size(); i += kKeysPerBlock) {
    const auto offset = ParseSize(ValueOfKey(pairs[i], u"OFFSET="));
    const auto width = ParseSize(ValueOfKey(pairs[i + 1], u"WIDTH="));
    const auto digits = ValueOfKey(pairs[i + 2], u"VALUE=");
    if (!offset || !width || !digits || *offset + *width > kMaxVariableSize || digits->size() > 2 * *width)
      return std::nullopt;
    std::optional<Bytes> value = DecodeConfigBlock(*digits, *width);
    if (!value) return std::nullopt;
    blocks.push_back({*offset, *width, std::move(value)});
  }
  return blocks;
}

std::optional<std::u16string_view> FindStoreNamedValue(std::u16string_view response, const Guid& guid,
                                                       std::u16string_view key) {
  const std::u16string store = BuildConfigStoreName(guid, {});
  const std::u16string_view wantedGuid = *ValueOfKey(Split(store, u'&')[0], u"GUID=");
  const std::u16string keyAndSign = std::u16string(key) + u"=";
  const std::vector<std::u16string_view> pairs = Split(response, u'&');
  const auto valueAt = [&pairs](size_t index, std::u16string_view keyAndSign) {
    return index < pairs.size() ? ValueOfKey(pairs[index], keyAndSign) : std::nullopt;
  };
  bool own = false;
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (const auto answerGuid = valueAt(i, u"GUID=")) {
      if (!valueAt(i + 1, u"NAME=") || !valueAt(i + 2, u"PATH=")) return std::nullopt;
      i += 2;
      const bool defaults = valueAt(i + 1, u"ALTCFG=").has_value();
      if (defaults) ++i;
      own = !defaults && EqualsIgnoringCase(*answerGuid, wantedGuid);
      continue;
    }
    if (i == 0) return std::nullopt;
    if (const auto value = valueAt(i, keyAndSign); own && value) return value;
  }
  return std::nullopt;
}

std::optional<Bytes> ReadConfigRange(std::u16string_view response, const Guid& guid, std::u16string_view name,
                                     size_t offset, size_t width) {
  const std::u16string store = BuildConfigStoreName(guid, name);
  const std::vector<std::u16string_view> wanted = Split(store, u'&');
  const std::u16string_view wantedGuid = *ValueOfKey(wanted[0], u"GUID=");
  const std::u16string_view wantedName = *ValueOfKey(wanted[1], u"NAME=");
  const std::vector<std::u16string_view> pairs = Split(response, u'&');
  const auto valueAt = [&pairs](size_t index, std::u16string_view keyAndSign) {
    return index < pairs.size() ? ValueOfKey(pairs[index], keyAndSign) : std::nullopt;
  };
  enum class Section { kNone, kWanted, kOther } section = Section::kNone;
  Bytes bytes(width);
  std::vector<bool> covered(width);
  for (size_t i = 0; i < pairs.size();) {
    if (const auto answerGuid = valueAt(i, u"GUID=")) {
      const auto answerName = valueAt(i + 1, u"NAME=");
      if (!answerName || !valueAt(i + 2, u"PATH=")) return std::nullopt;
      i += 3;
      const bool defaults = valueAt(i, u"ALTCFG=").has_value();
      if (defaults) ++i;
      section = !defaults && EqualsIgnoringCase(*answerGuid, wantedGuid) &&
                        EqualsIgnoringCase(*answerName, wantedName)
                    ? Section::kWanted
                    : Section::kOther;
      continue;
    }
    if (section == Section::kNone) return std::nullopt;
    if (section == Section::kOther || pairs[i].empty()) {
      ++i;
      continue;
    }
    const auto blockOffset = ParseSize(valueAt(i, u"OFFSET="));
    const auto blockWidth = ParseSize(valueAt(i + 1, u"WIDTH="));
    const auto digits = valueAt(i + 2, u"VALUE=");
    if (!blockOffset || !blockWidth || !digits || *blockOffset + *blockWidth > kMaxVariableSize)
      return std::nullopt;
    const std::optional<Bytes> value = DecodeAnsweredNumber(*digits, *blockWidth);
    if (!value) return std::nullopt;
    for (size_t at = std::max(*blockOffset, offset);
         at < std::min(*blockOffset + *blockWidth, offset + width); ++at) {
      bytes[at - offset] = (*value)[at - *blockOffset];
      covered[at - offset] = true;
    }
    i += 3;
  }
  if (std::find(covered.begin(), covered.end(), false) != covered.end()) return std::nullopt;
  return bytes;
}

}  // namespace zentor
