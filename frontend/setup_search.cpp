#include "frontend/setup_search.h"

#include <algorithm>

#include "base/text.h"
#include "engine/ifr/question.h"
#include "engine/ifr/special_conditions.h"
#include "frontend/form_lookup.h"
#include "include/string_lookup.h"

namespace zentor {
namespace {

constexpr size_t kMaxResults = 512;

constexpr uint16_t kUnsearchedForms[] = {0,     10005, 10022, 10023, 10024, 10025, 10027, 10028,
                                         10038, 10041, 10053, 10054, 10055, 10056, 10069, 10070,
                                         10072, 10073, 10075, 10081, 10082, 10258, 10260, 10274};

bool IsSearched(const PageRecord& page) {
  return page.IsPresent() && IsInFormSet(page, kMainFormSetGuid) &&
         std::count(std::begin(kUnsearchedForms), std::end(kUnsearchedForms), page.formId) == 0;
}

bool IsSearched(const ControlRecord& control) {
  const ControlType type = control.type;
  const bool isSetting = type == ControlType::kOneOf || type == ControlType::kCheckBox ||
                         type == ControlType::kNumeric || type == ControlType::kString;
  return isSetting && GetSpecialControlValue(control) == kNotSpecialControl;
}

std::u16string EnglishPrompt(const ControlRecord& control) {
  return GetHiiString(control.formSet, GetQuestionPromptId(control.question), "en-US");
}

bool MatchSearchText(std::u16string_view prompt, std::u16string_view query) {
  return ToUpper(prompt).find(ToUpper(query)) != std::u16string::npos;
}

}  // namespace

bool IsSearchQueryLongEnough(std::u16string_view query) {
  return query.size() >= 2 || (query.size() == 1 && IsDigit(query.front()));
}

std::vector<std::shared_ptr<ControlRecord>> RunSearch(std::u16string_view query) {
  std::vector<std::shared_ptr<ControlRecord>> found;
  for (const auto& page : gPageList) {
    if (!IsSearched(*page)) continue;
    for (const auto& control : page->controls) {
      if (!IsSearched(*control) || !MatchSearchText(EnglishPrompt(*control), query)) continue;
      found.push_back(control);
      if (found.size() == kMaxResults) return found;
    }
  }
  return found;
}

}  // namespace zentor
