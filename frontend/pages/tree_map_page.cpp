#include "frontend/pages/tree_map_page.h"

#include <algorithm>
#include <utility>

#include "data/layouts/tree_map.h"
#include "data/string_ids.h"
#include "engine/ifr/question.h"
#include "engine/ifr/special_conditions.h"
#include "frontend/control_rows.h"
#include "frontend/favorites.h"
#include "frontend/form_lookup.h"
#include "frontend/item_update.h"
#include "frontend/item_values.h"
#include "frontend/page_display.h"
#include "frontend/pages/advanced_page.h"
#include "frontend/pages/form_pages.h"
#include "frontend/setup_entry.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/controls/icon_button.h"
#include "include/string_lookup.h"

namespace zentor {
namespace {

using namespace layouts::tree_map;

// A goto to one of these forms stays a single item.
constexpr uint16_t kUnexpandedForms[] = {0,     10005, 10022, 10023, 10024, 10025,
                                         10027, 10028, 10038, 10081, 10258};

// With this an item of the tree asks for its help text; with any other subcode, to become a favourite.
constexpr uint32_t kHelpSubcode = 3;

ItemTree gMyFavoriteTree;

GuiValue PromptOf(const SetupItemData& item) { return GetControlPrompt(*item.control); }

// ---- The favourites

// Hands the focus to a neighbour, or failing that back to the tree.
void RemoveSelectedFavorite(SetupItemNode& row) {
  SetupItemNode& list = *row.parent;
  const size_t place = std::find(list.children.begin(), list.children.end(), &row) - list.children.begin();
  RemoveChildNode(list, row);
  for (size_t next = place; next < list.children.size(); ++next) {
    if (FocusNode(*list.children[next])) return;
  }
  for (size_t previous = place; previous-- > 0;) {
    if (FocusNode(*list.children[previous])) return;
  }
  FocusNode(gMyFavoriteTree[kTree]);
}

void OnFavoriteItemEvent(SetupItemData& item, const GuiValue& action) {
  if (action == GuiValue(IconButtonAction::kRow)) {
    ShowCurrentPage();
    JumpToControl(*item.control);
  } else if (RemoveFavorite(MyFavoriteItem::Of(*item.control))) {
    RemoveSelectedFavorite(*item.node);
  }
}

void AppendFavoriteRow(std::shared_ptr<ControlRecord> control) {
  constexpr PageRow kRow = {kFavorite,
                            kFavoritesList,
                            GUI_TYPE_ICON_BUTTON,
                            {},
                            {.change = OnFavoriteItemEvent, .value = PromptOf}};
  AppendRow(gMyFavoriteTree[kFavoritesList], kRow, kLayout).item.control = std::move(control);
}

void RebuildFavoritesList() {
  SetupItemNode& list = gMyFavoriteTree[kFavoritesList];
  RemoveChildNodes(list);
  for (const MyFavoriteItem& favorite : Favorites()) {
    if (auto control = favorite.FindControl()) AppendFavoriteRow(std::move(control));
  }
  ApplyUpdateLevels(list);
}

void OnDeleteAllFavorites() {
  DeleteAllFavorites();
  RebuildFavoritesList();
}

void OnRecoverDefaultFavorites() {
  RecoverDefaultFavorites();
  RebuildFavoritesList();
}

// ---- The tree

void AddTreeItemToFavorites(const SetupItemData& item) {
  if (!AddFavorite(MyFavoriteItem::Of(*item.control))) return;
  AppendFavoriteRow(item.control);
  SetupItemNode& list = gMyFavoriteTree[kFavoritesList];
  ApplyUpdateLevels(list);
  if (const CView* row = list.children.back()->view) {
    list.Widget<CVerticalListContainer>()->RevealNow(row, row->GetHeight());
  }
}

void OnTreeItemEvent(SetupItemData& item, const GuiValue& subcode) {
  if (subcode == GuiValue(kHelpSubcode)) {
    SetItemValue(gMyFavoriteTree[kHelp], GetRowHelp(item));
  } else {
    AddTreeItemToFavorites(item);
  }
}

bool IsTreeItem(const ControlRecord& control) {
  const bool isStatement = control.type == ControlType::kLabel || control.type == ControlType::kText ||
                           control.type == ControlType::kSubtitle;
  return !isStatement && GetQuestionPromptId(control.question) != 0 && !GetControlPrompt(control).empty() &&
         GetSpecialControlValue(control) != kTemplateControl;
}

// The page whose items go below a goto's node. Forms may lead in a circle, so none that is open above it.
const PageRecord* PageBelow(const ControlRecord& control, const SetupItemNode& parent) {
  const PageRecord* target = control.type == ControlType::kGoto ? GetPageRecord(control.targetPage) : nullptr;
  if (!target || !target->IsPresent() || !IsInFormSet(*target, kMainFormSetGuid)) return nullptr;
  if (std::count(std::begin(kUnexpandedForms), std::end(kUnexpandedForms), target->formId)) return nullptr;
  for (const SetupItemNode* above = &parent; above->item.control; above = above->parent) {
    if (above->item.control->page == target->number) return nullptr;
  }
  return target->number != control.page ? target : nullptr;
}

void AddTreeItems(SetupItemNode& parent, const PageRecord& page) {
  for (const auto& control : page.controls) {
    if (!IsTreeItem(*control)) continue;
    const PageRecord* below = PageBelow(*control, parent);
    const PageRow row = {below ? kBranch : kLeaf,
                         kNoNode,
                         GUI_TYPE_TREE_NODE_CONTAINER,
                         {},
                         {.change = OnTreeItemEvent, .value = PromptOf}};
    SetupItemNode& node = AppendRow(parent, row, kLayout);
    node.item.control = control;
    if (below) AddTreeItems(node, *below);
  }
}

// The button and its label show what the next press will do.
void OfferToCollapse(bool collapse) {
  SetItemState(gMyFavoriteTree[kExpandToggle], collapse ? DisplayState::kHidden : DisplayState::kNormal);
  SetItemState(gMyFavoriteTree[kCollapseToggle], collapse ? DisplayState::kNormal : DisplayState::kHidden);
  SetItemText(gMyFavoriteTree[kExpandLabel], collapse ? StringId::kCollapseAll : StringId::kExpandAll);
}

void OnTreeMapExpandToggle(SetupItemData& button) {
  const bool expand = button.node->id == kExpandToggle;
  SetupItemNode& tree = gMyFavoriteTree[kTree];
  tree.view->BroadcastNotify(expand ? NOTIFY_EXPAND_ALL : NOTIFY_COLLAPSE_ALL);
  tree.Widget<CVerticalListContainer>()->ScrollToTop();
  OfferToCollapse(expand);
}

// The key goes to the node that had the focus last, because paging walks on from there.
template <KeyAction kKey>
void OnTreeMapPaging() {
  CView* node = gMyFavoriteTree[kTree].view->GetInnerView();
  while (node && node->GetInnerView() && node->GetInnerView()->GetVisible()) node = node->GetInnerView();
  if (node) node->OnKey(kKey);
}

void ShowTreePage(uint16_t formId) {
  SetupItemNode& tree = gMyFavoriteTree[kTree];
  RemoveChildNodes(tree);
  if (const PageRecord* page = FindMainFormPage(formId)) AddTreeItems(tree, *page);
  ApplyUpdateLevels(tree);
  tree.Widget<CVerticalListContainer>()->ScrollToTop();
  OfferToCollapse(false);

  for (const auto& entry : gMyFavoriteTree[kPageList].children) {
    entry->view->SetSelected(entry->item.argument == formId);
    entry->Widget()->SyncSelection();
  }
  FocusNode(tree);
}

// ---- The page

void OnTreeMapPageChosen(SetupItemData& entry) { ShowTreePage(static_cast<uint16_t>(entry.argument)); }

bool IsListedPage(const PageRecord& page) {
  if (!page.IsPresent() || page.hiddenFromMenu || !IsInFormSet(page, kMainFormSetGuid)) return false;
  if (page.formId == kMainFormId || page.formId == kFavoritesFormId || page.formId == kUnlistedFormId)
    return false;
  const PageRecord* parent = GetPageRecord(page.parent);
  return page.parent == kRootPage || (parent && parent->formId == kMainFormId);
}

void BuildPageList() {
  for (const auto& page : gPageList) {
    if (!IsListedPage(*page)) continue;
    const PageRow row = {kPageEntry,
                         kPageList,
                         GUI_TYPE_BUTTON,
                         {},
                         {.activate = OnTreeMapPageChosen},
                         {.argument = page->formId}};
    AppendRow(gMyFavoriteTree[kPageList], row, kLayout).item.value = GetPageTitle(*page);
  }
}

constexpr PageRow kRows[] = {
    {kRoot, kNoNode, GUI_TYPE_PAGE_CONTAINER, {}, {.cancel = ShowCurrentPage}},
    {kBackdrop, kRoot, GUI_TYPE_IMAGE},
    {kLogo, kRoot, GUI_TYPE_IMAGE},
    {kVersionLine, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kVersionLine},
    {kPageListPanel, kRoot, GUI_TYPE_IMAGE},
    {kTreePanel, kRoot, GUI_TYPE_IMAGE},
    {kFavoritesPanel, kRoot, GUI_TYPE_IMAGE},
    {kTreeTitle, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kSetupTreeMap},
    {kFavoritesTitle, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kFavoritesAndShortcuts},
    {kPageList, kRoot, GUI_TYPE_VERTICAL_LIST_CONTAINER},
    {kTree, kRoot, GUI_TYPE_VERTICAL_LIST_CONTAINER},
    {kFavoritesList, kRoot, GUI_TYPE_VERTICAL_LIST_CONTAINER},
    {kRecoverDefault,
     kRoot,
     GUI_TYPE_BUTTON,
     StringId::kRecoverDefault,
     {.activate = OnRecoverDefaultFavorites}},
    {kDeleteAll, kRoot, GUI_TYPE_BUTTON, StringId::kDeleteAll, {.activate = OnDeleteAllFavorites}},
    {kExit, kRoot, GUI_TYPE_BUTTON, StringId::kExitEsc, {.activate = ShowCurrentPage}},
    {kPageUp, kRoot, GUI_TYPE_BUTTON, {}, {.activate = OnTreeMapPaging<KEY_ACTION_PAGE_UP>}},
    {kPageDown, kRoot, GUI_TYPE_BUTTON, {}, {.activate = OnTreeMapPaging<KEY_ACTION_PAGE_DOWN>}},
    {kExpandToggle, kRoot, GUI_TYPE_BUTTON, {}, {.activate = OnTreeMapExpandToggle}},
    {kCollapseToggle, kRoot, GUI_TYPE_BUTTON, {}, {.activate = OnTreeMapExpandToggle}},
    {kExpandLabel, kRoot, GUI_TYPE_TEXT_LABEL},
    {kHelpIcon, kRoot, GUI_TYPE_IMAGE},
    {kHelp, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kTreeMapHelp},
};

void BuildMyFavoriteEditorModel() {
  const NodeId leftOut[] = {gBoardHidesLogo ? kLogo : kNoNode};
  gMyFavoriteTree.Build(kRows, kLayout, leftOut);
  BuildPageList();
}

}  // namespace

void OpenTreeMapPage() {
  BuildMyFavoriteEditorModel();
  RebuildFavoritesList();
  ShowPage(gMyFavoriteTree);
  ShowTreePage(kStartFormId);
}

void OnMyFavoriteHotKey() {
  if (gAdvancedPageTree.IsShown()) OpenTreeMapPage();
}

}  // namespace zentor
