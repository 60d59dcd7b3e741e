// The easy page's list of boot options, which the user drags into order.
#pragma once

#include "frontend/item_tree.h"

namespace zentor {

// From the cached "BootOrder", without its hidden and disabled entries. An order not yet applied is dropped.
void BuildBootPriorityList();

void OnBootPriorityListEvent(SetupItemData& list, const GuiValue& order);

// Lets the list take the tuning panel's room, or gives that back.
void OnSwitchAllButton();

}  // namespace zentor
