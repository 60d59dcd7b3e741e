// The id of an HII string. The names of the program's own strings are generated into "data/string_ids.h";
// this declaration lets a header use the type without being rebuilt whenever a string is added.
#pragma once

#include <cstdint>

namespace zentor {

enum class StringId : uint16_t;

}  // namespace zentor
