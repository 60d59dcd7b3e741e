// The tooltip that tool buttons show below the pointer.
#pragma once

#include "include/string_id.h"

namespace zentor {

struct SetupItemData;

// Kept inside the screen.
void ShowTooltip(StringId text);
void HideTooltip();

// A row's hover handler: {.hover = Tooltip<StringId::kSearch>}.
template <StringId kText>
void Tooltip(SetupItemData&, bool entered) {
  entered ? ShowTooltip(kText) : HideTooltip();
}

}  // namespace zentor
