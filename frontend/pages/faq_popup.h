// The pop-up of the "Search on FAQ" button, which the easy and the advanced page share.
#pragma once

namespace zentor {

struct SetupItemData;

// The button's handlers: it shows while the pointer is over the button, and from Enter until the focus
// leaves.
void OnFaqButton();
void OnFaqButtonHover(SetupItemData& button, bool entered);
void OnFaqButtonFocus(SetupItemData& button, bool gained);

}  // namespace zentor
