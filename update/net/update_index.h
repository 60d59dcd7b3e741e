// The index file in which the update server lists a board's BIOS releases: for each a "<version>", a
// "<release-date>" and a "<path>" line, with anything at all in between.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentor {

struct IdxRecord {
  uint64_t version = 0;
  uint8_t year = 0;  // Its last two digits.
  uint8_t month = 0;
  uint8_t day = 0;
  // The archive's folder and name. The name is empty when the line gave no path.
  std::string romPath;
  std::string name;
};

// At most 20 records. The first takes the version and the archive of the newest release that names one.
std::vector<IdxRecord> AnalyzeIdx(std::string_view text);

}  // namespace zentor
