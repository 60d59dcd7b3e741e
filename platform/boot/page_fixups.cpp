// Adjusts the place of the board's own forms in the page hierarchy each time setup starts.
#include <algorithm>
#include <span>

#include "engine/ifr/root_page.h"
#include "engine/setup_tables.h"
#include "include/boot_flow.h"

namespace zentor {
namespace {

struct FormFixupEntry {
  Guid formSet;
  uint16_t formId;
};

constexpr Guid kMainFormSet = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;
constexpr Guid kAuxiliaryFormSet = "941BC855-BF7E-4FCB-882F-7AEAD15C9D47"_guid;

// Top-level forms that get no tab.
constexpr FormFixupEntry kTopLevelFormTable[] = {
    {kMainFormSet, 0x2711},
    {kMainFormSet, 0x2723},
    {kAuxiliaryFormSet, 0},
};

bool IsListed(const PageRecord& page, std::span<const FormFixupEntry> table) {
  if (page.pageGroup >= gPageGroupList.size()) return false;
  return std::ranges::any_of(table, [&page](const FormFixupEntry& entry) {
    return entry.formId == page.formId && entry.formSet == gPageGroupList[page.pageGroup].guid;
  });
}

}  // namespace

void ApplyBootFlowPageFilter() {
  for (const auto& page : gPageList) {
    if (IsTabPage(*page)) page->parent = kRootPage;
    if (IsListed(*page, kTopLevelFormTable)) {
      page->hiddenFromMenu = true;
      page->dynamic = false;
    }
  }
}

}  // namespace zentor
