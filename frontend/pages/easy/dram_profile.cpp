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

// The board keeps the choice in a variable of its own, which may not be readable: then there is no choice
// to show, nor one to change, and the card says so in place of the box.
bool gSelectionUnknown = false;

void ShowSelectionUnknown(bool unknown) {
  gSelectionUnknown = unknown;
  SetItemState(gEasyPageTree[kDramProfileChoice], unknown ? DisplayState::kHidden : DisplayState::kNormal);
  if (unknown) SetItemText(gEasyPageTree[kDramProfileDescription], StringId::kValueUnreadable);
}

void ShowSelection(const DramProfileProtocol* board, size_t index) {
  ShowSelectionUnknown(false);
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
  if (!board || gSelectionUnknown || Failed(board->Select(static_cast<uint8_t>(index.Number()))))
    return UpdateDramProfileDisplay();
  ShowSelection(board, index.Number());
}

// Without the board's protocol there are no profiles, and "Disabled" is the truth.
void UpdateDramProfileDisplay() {
  const auto* board = efi::Locate<DramProfileProtocol>();
  uint8_t index = DramProfileProtocol::kNoSelection;
  if (board && Failed(board->GetSelection(&index))) return ShowSelectionUnknown(true);
  ShowSelection(board, index);
}

}  // namespace zentor
