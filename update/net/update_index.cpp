#include "update/net/update_index.h"

#include <algorithm>
#include <optional>

#include "base/text.h"
#include "update/net/net_log.h"

namespace zentor {
namespace {

constexpr size_t kMaxRecords = 20;
constexpr size_t kNotFound = std::string_view::npos;

// Moves `text` past the next `tag` and gives the rest of that line.
std::optional<std::string_view> NextValue(std::string_view& text, std::string_view tag) {
  const size_t at = text.find(tag);
  if (at == kNotFound) {
    NetLog("can't find %a\n", tag);
    return std::nullopt;
  }
  text.remove_prefix(at + tag.size());
  std::string_view line = text.substr(0, text.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// 0 when the text does not start with a number, blanks aside.
uint64_t LeadingNumber(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
  return ParseUnsigned(Widen(text.substr(0, text.find_first_not_of("0123456789")))).value_or(0);
}

// Day/month/year.
void ParseReleaseDate(std::string_view line, IdxRecord& record) {
  constexpr uint64_t kYearBias = 48;  // 2000 + 48 is a multiple of 256.
  const auto fields = Split(line, '/');
  if (fields.size() > 1) record.day = static_cast<uint8_t>(LeadingNumber(fields[0]));
  if (fields.size() > 2) {
    record.month = static_cast<uint8_t>(LeadingNumber(fields[1]));
    record.year = static_cast<uint8_t>(LeadingNumber(fields[2]) + kYearBias);
  }
}

// `path` starts with `separator`.
void SplitRomPath(std::string_view path, char separator, IdxRecord& record) {
  const size_t last = path.rfind(separator);
  record.romPath = path.substr(0, last);
  record.name = path.substr(last + 1);
}

void GetPath(std::string_view line, IdxRecord& record) {
  const char separator = line.find('\\') != kNotFound ? '\\' : '/';
  const size_t first = line.find(separator);
  if (first == kNotFound) return NetLog("GetPath: can't find symbol\n");
  SplitRomPath(line.substr(first), separator, record);
  NetLog("Rom path is %s\n", record.romPath);
  NetLog("Rom name is %s\n", record.name);
}

std::optional<IdxRecord> NextRecord(std::string_view& text) {
  const auto version = NextValue(text, "<version>");
  const auto date = version ? NextValue(text, "<release-date>") : std::nullopt;
  const auto path = date ? NextValue(text, "<path>") : std::nullopt;
  if (!path) return std::nullopt;
  IdxRecord record{.version = LeadingNumber(*version)};
  ParseReleaseDate(*date, record);
  GetPath(*path, record);
  return record;
}

}  // namespace

std::vector<IdxRecord> AnalyzeIdx(std::string_view text) {
  std::vector<IdxRecord> records;
  while (records.size() < kMaxRecords) {
    const auto record = NextRecord(text);
    if (!record) break;
    records.push_back(*record);

    IdxRecord& first = records.front();
    if (!record->name.empty() && (first.name.empty() || first.version < record->version)) {
      first.version = record->version;
      first.romPath = record->romPath;
      first.name = record->name;
      NetLog("Now version is :%04d\n", first.version);
    }
  }
  return records;
}

}  // namespace zentor
