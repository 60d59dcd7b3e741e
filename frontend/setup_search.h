// Finds the settings of the board's pages by their English prompt, whatever language is shown.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace zentor {

struct ControlRecord;

// At least two characters, or one digit.
bool IsSearchQueryLongEnough(std::u16string_view query);

// The first 512 whose prompt contains the query, ignoring the case of a to z, in the order of the pages.
std::vector<std::shared_ptr<ControlRecord>> RunSearch(std::u16string_view query);

}  // namespace zentor
