#include "frontend/pages/search_page.h"

#include <algorithm>
#include <utility>

#include "base/format.h"
#include "base/text.h"
#include "data/layouts/search_page.h"
#include "data/string_ids.h"
#include "frontend/control_rows.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/item_events.h"
#include "frontend/item_update.h"
#include "frontend/page_display.h"
#include "frontend/pages/advanced_page.h"
#include "frontend/pages/easy_page.h"
#include "frontend/question_edit.h"
#include "frontend/setup_entry.h"
#include "frontend/setup_search.h"
#include "gui/containers/vertical_list_container.h"

namespace zentor {
namespace {

using namespace layouts::search_page;

constexpr uint16_t kMaxQueryLength = 31;

ItemTree gSearchTree;
const ItemTree* gSearchReturnTree = nullptr;

void ShowSearchTooShort() { GuiMessageBox({}, GetHiiString(StringId::kSearchTooShort)); }

void ShowSearchNotFound(std::u16string_view query) {
  GuiMessageBoxTextId(StringId::kSearchNotFoundTitle,
                      Format(GetHiiString(StringId::kSearchNotFound), ToUpper(query)));
}

void BuildSearchResultRows(SetupItemNode& list, std::u16string_view query) {
  RemoveChildNodes(list);
  for (auto& control : RunSearch(query)) {
    BuildControlItemNodes(list, std::move(control), {.withReadouts = false});
  }
}

void ShowSearchResults(std::u16string_view query) {
  SetupItemNode& list = gSearchTree[kResults];
  BuildSearchResultRows(list, query);
  ApplyUpdateLevels(list);
  list.Widget<CVerticalListContainer>()->ScrollToTop();

  // A setting that is suppressed just now is no answer to the user.
  const auto isShown = [](const Ref<SetupItemNode>& row) {
    return row->item.displayState != DisplayState::kHidden;
  };
  if (std::none_of(list.children.begin(), list.children.end(), isShown)) ShowSearchNotFound(query);
}

void OnSearchQueryEntered(SetupItemData& box, const GuiValue& query) {
  box.value = query;
  if (!IsSearchQueryLongEnough(query.Text())) return ShowSearchTooShort();
  ShowSearchResults(query.Text());
}

void OnSearchOk() { gSearchTree[kQuery].view->OnKey(KEY_ACTION_ENTER); }

void CloseSearchPage() {
  gSearchTree.Release();
  MarkNodeTreeForRefresh(*gSearchReturnTree->root());
  MakePageCurrent(*gSearchReturnTree);
}

void OnSearchPageTimer() {
  if (gAutoRefresh) RefreshIntervalTick(gSearchTree[kResults]);
}

// The root is a dialog's, so that Tab goes round the whole page.
constexpr PageRow kRows[] = {
    {kRoot, kNoNode, GUI_TYPE_DIALOG_CONTAINER, {}, {.cancel = CloseSearchPage, .timer = OnSearchPageTimer}},
    {kBackdrop, kRoot, GUI_TYPE_IMAGE},
    {kLogo, kRoot, GUI_TYPE_IMAGE},
    {kVersionLine, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kVersionLine},
    {kBand, kRoot, GUI_TYPE_IMAGE},
    {kTitle, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kSearch},
    {kQuery, kRoot, GUI_TYPE_EDIT_BOX, {}, {.change = OnSearchQueryEntered}},
    {kSearchButton, kRoot, GUI_TYPE_BUTTON, StringId::kSearchOk, {.activate = OnSearchOk}},
    {kExitButton, kRoot, GUI_TYPE_BUTTON, StringId::kSearchExit, {.activate = CloseSearchPage}},
    {kNote, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kSearchNote},
    {kRule, kRoot, GUI_TYPE_SEPARATOR},
    {kResults, kRoot, GUI_TYPE_VERTICAL_LIST_CONTAINER},
};

void BuildSearchPageModel() {
  const NodeId leftOut[] = {gBoardHidesLogo ? kLogo : kNoNode};
  gSearchTree.Build(kRows, kLayout, leftOut);
  SetupItemData& query = gSearchTree[kQuery].item;
  query.record = GuiTextLimits{.maxLength = kMaxQueryLength};
  query.value = u"";
}

}  // namespace

void OnSearchHotKey() {
  if (!gAdvancedPageTree.IsShown() && !gEasyPageTree.IsShown()) return;
  gSearchReturnTree = gEasyPageTree.IsShown() ? &gEasyPageTree : &gAdvancedPageTree;
  BuildSearchPageModel();
  // Current, so that a message or a changed value comes back here.
  MakePageCurrent(gSearchTree, &gSearchTree[kQuery].item);
}

}  // namespace zentor
