#include "frontend/pages/easy/dram_profile.h"

#include <algorithm>

#include "data/layouts/easy_page.h"
#include "data/string_ids.h"
#include "efi/handles.h"
#include "frontend/item_update.h"
#include "frontend/pages/easy_page.h"
#include "include/protocols/dram_profile.h"
#include "include/string_lookup.h"

namespace zentor {
namespace {

using namespace layouts::easy_page;

std::vector<StringId> OfferedProfiles(const DramProfileProtocol* board) {
  switch (board ? board->Query() : DramProfiles::kNone) {
    case DramProfiles::kFirstOnly: return {StringId::kDramProfile1};
    case DramProfiles::kSecondOnly: return {StringId::kDramProfile2};
    case DramProfiles::kBoth: return {StringId::kDramProfile1, StringId::kDramProfile2};
    default: return {};
  }
}

std::u16string_view DescriptionOf(const DramProfileProtocol& board) {
  const std::u16string_view field(board.description, std::size(board.description));
  return field.substr(0, field.find(u'\0'));
}

void ShowSelection(const DramProfileProtocol* board, size_t index) {
  const size_t disabled = OfferedProfiles(board).size();
  SetItemValue(gEasyPageTree[kDramProfileChoice], std::min(index, disabled));

  SetupItemNode& description = gEasyPageTree[kDramProfileDescription];
  if (index >= disabled || DescriptionOf(*board) == u"Disabled") {
    SetItemText(description, StringId::kDramProfileDisabled);
  } else {
    SetItemValue(description, DescriptionOf(*board));
  }
}

}  // namespace

GuiValueRecord DramProfileOptions(const SetupItemData&) {
  GuiOptionList list;
  for (const StringId name : OfferedProfiles(efi::Locate<DramProfileProtocol>())) {
    list.options.push_back(GetHiiString(name));
  }
  list.options.push_back(GetHiiString(StringId::kDramProfileDisabled));
  return list;
}

void OnDramProfileChanged(SetupItemData&, const GuiValue& index) {
  const auto* board = efi::Locate<DramProfileProtocol>();
  if (!board || Failed(board->Select(static_cast<uint8_t>(index.Number()))))
    return UpdateDramProfileDisplay();
  ShowSelection(board, index.Number());
}

void UpdateDramProfileDisplay() {
  const auto* board = efi::Locate<DramProfileProtocol>();
  uint8_t index = DramProfileProtocol::kNoSelection;
  if (board && Failed(board->GetSelection(&index))) index = DramProfileProtocol::kNoSelection;
  ShowSelection(board, index);
}

}  // namespace zentor
