#include "frontend/pages/faq_popup.h"

#include "data/layouts/faq_popup.h"
#include "data/string_ids.h"
#include "frontend/control_factory.h"
#include "frontend/item_update.h"
#include "frontend/page_rows.h"

namespace zentor {
namespace {

using namespace layouts::faq_popup;

constexpr PageRow kRows[] = {
    {kBorder, kNoNode, GUI_TYPE_PAGE_CONTAINER},
    {kCard, kBorder, GUI_TYPE_IMAGE},
    {kCode, kBorder, GUI_TYPE_IMAGE},
    {kHint, kBorder, GUI_TYPE_TEXT_LABEL, StringId::kFaqHint},
};

ItemTree gFaqPopupTree;

// It only lies over the page, which keeps the keyboard.
void ShowFaqPopup() {
  SetupItemNode& root = *gFaqPopupTree.Build(kRows, kLayout);
  CreateNodeWidgets(root);
  ApplyUpdateLevels(root);
}

}  // namespace

void OnFaqButton() { ShowFaqPopup(); }

void OnFaqButtonHover(SetupItemData&, bool entered) { entered ? ShowFaqPopup() : gFaqPopupTree.Release(); }

void OnFaqButtonFocus(SetupItemData&, bool gained) {
  if (!gained) gFaqPopupTree.Release();
}

}  // namespace zentor
