#include "frontend/dialogs/language_popup.h"

#include "data/layouts/language_popup.h"
#include "engine/value_cache.h"
#include "frontend/item_update.h"
#include "frontend/page_display.h"
#include "frontend/page_rows.h"
#include "frontend/setup_entry.h"
#include "gui/application.h"
#include "include/languages.h"

namespace zentor {
namespace {

using namespace layouts::language_popup;

constexpr size_t kIndexWidth = sizeof(uint16_t);

ItemTree gLanguagePopupTree;

GuiValueRecord LanguageNames(const SetupItemData&) {
  GuiOptionList list;
  for (const LanguageRecord& language : gLanguageList) list.options.push_back(language.name);
  return list;
}

// The language variable reads and writes as an index into the list.
GuiValue CurrentLanguage(const SetupItemData&) {
  const uint64_t index = GetQuestionNumber(kLanguageVariable, 0, kIndexWidth).value_or(0);
  return index < gLanguageList.size() ? index : 0;
}

void OnLanguageChosen(SetupItemData&, const GuiValue& index) {
  // The cache holds the choice even where its store refused it at once, and a save stores it.
  IgnoreError(SetQuestionNumber(kLanguageVariable, 0, kIndexWidth, index.Number()));
  AdoptCachedLanguage();
  ShowCurrentPage();
}

constexpr PageRow kRows[] = {
    {kPopup, kNoNode, GUI_TYPE_PAGE_CONTAINER, {}, {.cancel = CloseDialog}},
    {kList,
     kPopup,
     GUI_TYPE_LIST_BOX,
     {},
     {.change = OnLanguageChosen, .value = CurrentLanguage, .record = LanguageNames}},
};

}  // namespace

void OpenLanguagePopup(SetupItemData& button) {
  const GuiRect place = button.node->view->GetBounds();
  // The list asks a question, as a dialog does: keys struck before it came up are no answer to it.
  CGuiApplication::GetInstance().DropKeysStruckSoFar();
  ShowPage(gLanguagePopupTree.Build(kRows, kLayout));
  gLanguagePopupTree[kList].view->SetPosition(place.left, place.bottom + kGapBelowButton);
}

}  // namespace zentor
