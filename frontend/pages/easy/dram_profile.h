// The easy page's choice among the overclocking profiles of the memory modules, which the board applies.
#pragma once

#include "frontend/item_tree.h"

namespace zentor {

// The profiles on offer, then "Disabled".
GuiValueRecord DramProfileOptions(const SetupItemData& item);
void OnDramProfileChanged(SetupItemData& item, const GuiValue& index);

// Shows the board's selection and its description.
void UpdateDramProfileDisplay();

}  // namespace zentor
