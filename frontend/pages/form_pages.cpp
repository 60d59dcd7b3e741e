#include "frontend/pages/form_pages.h"

#include <algorithm>
#include <map>
#include <utility>

#include "data/layouts/advanced_page.h"
#include "frontend/browsed_forms.h"
#include "frontend/dialogs/exit_commands.h"
#include "frontend/form_lookup.h"
#include "frontend/item_update.h"
#include "frontend/page_display.h"
#include "frontend/pages/advanced_page.h"
#include "frontend/pages/form_page.h"
#include "gui/application.h"
#include "include/form_page_view.h"
#include "platform/board/board_services.h"

namespace zentor {

PageNumber gDynamicParentPage = kRootPage;

namespace {

using namespace layouts::advanced_page;

struct Tab {
  SetupItemNode* button;
  PageNumber page;
  PageNumber rememberedPage;  // where the user was when he left the tab
};

std::vector<Tab> gTabs;
std::map<PageNumber, FormPage> gFormPages;
FormPage* gCurrentFormPage = nullptr;
FormPage* gPreviousFormPage = nullptr;  // may still be fading out
bool gSelectionAwaitsControls = false;  // a tab was selected before the advanced page had its controls

// In the My Favorite tab, the pages that the user has gone through from it. Their parents lead elsewhere.
bool gFavoriteTabActive = false;
std::vector<PageNumber> gFavoriteTrail;

FormPage* FindOrBuildFormPage(PageNumber number) {
  if (!gAdvancedPageTree.root() || !FormPage::CanShow(GetPageRecord(number))) return nullptr;
  return &gFormPages.try_emplace(number, gAdvancedPageTree[kPageHost], number).first->second;
}

Tab* FindTab(PageNumber page) {
  const auto tab =
      std::find_if(gTabs.begin(), gTabs.end(), [page](const Tab& tab) { return tab.page == page; });
  return tab != gTabs.end() ? &*tab : nullptr;
}

Tab* FindTabOfForm(uint16_t formId) {
  const PageRecord* page = FindMainFormPage(formId);
  return page ? FindTab(page->number) : nullptr;
}

Tab* FindTabAbove(PageNumber page) {
  const auto path = ListPagePath(page);
  return path.empty() ? nullptr : FindTab(path.front()->number);
}

void RememberTabPage(PageNumber page) {
  Tab* tab = gFavoriteTabActive ? FindTabOfForm(kFavoritesFormId) : FindTabAbove(page);
  if (tab) tab->rememberedPage = page;
}

void StopPageTransitions() {
  if (gPreviousFormPage) gPreviousFormPage->FinishTransition();
  if (gCurrentFormPage) gCurrentFormPage->FinishTransition();
}

void StartPageTransition() {
  gPreviousFormPage->StartTransition(true);
  gCurrentFormPage->StartTransition(false);
  // Or the new page would be painted once in its place before it slides in.
  CGuiApplication::GetInstance().FireIfRequested(GUI_EVENT_ANIMATE);
}

const Tab* TabOfCurrentPage() {
  return gFavoriteTabActive ? FindTabOfForm(kFavoritesFormId) : FindTabAbove(gCurrentFormPage->number());
}

// The tab bar marks the tab that had the focus last.
void SelectFormTab(const Tab& tab) {
  gFavoriteTabActive = &tab == FindTabOfForm(kFavoritesFormId);
  gSelectionAwaitsControls = !gAdvancedPageTree.root()->view;
  FocusNode(*tab.button);
}

// A page without a row to focus leaves the keyboard to its tab.
void FocusCurrentFormPage() {
  if (gCurrentFormPage->RestoreFocus()) return;
  if (const Tab* tab = TabOfCurrentPage()) FocusNode(*tab->button);
}

void OpenTab(const Tab& tab) {
  SelectFormTab(tab);
  ShowFormPage(FormPage::CanShow(GetPageRecord(tab.rememberedPage)) ? tab.rememberedPage : tab.page);
}

void OnFormTabClicked(SetupItemData& button) {
  const FormPage* before = gCurrentFormPage;
  OpenTab(*FindTab(static_cast<PageNumber>(button.argument)));
  if (before && before != gCurrentFormPage && IsSetupByte450Clear()) StartPageTransition();
}

GuiValue TabTitle(const SetupItemData& button) {
  const PageRecord* page = GetPageRecord(button.argument);
  return page && page->IsPresent() ? GetPageTitle(*page) : std::u16string();
}

bool IsTabPage(const PageRecord& page) {
  if (page.hiddenFromMenu || !FormPage::CanShow(&page)) return false;
  const PageRecord* mainForm = FindMainFormPage(kMainFormId);
  return page.parent == kRootPage || (mainForm && page.parent == mainForm->number);
}

void AppendTitle(std::u16string& path, PageNumber number) {
  if (!path.empty()) path += u'\\';
  if (const PageRecord* page = GetPageRecord(number)) path += GetPageTitle(*page);
}

}  // namespace

void BuildFormTabs() {
  ReleaseFormPages();
  for (const auto& page : gPageList) {
    if (!IsTabPage(*page)) continue;
    const ItemHandlers handlers = {.activate = OnFormTabClicked, .value = TabTitle};
    const PageRow row = {kTab, kTabBar, GUI_TYPE_BUTTON, {}, handlers, {.argument = page->number}};
    gTabs.push_back({&AppendRow(gAdvancedPageTree[kTabBar], row, kLayout), page->number, page->number});
  }
  // Among these rows is the list of other drivers' forms, which gives those forms their parent.
  for (const Tab& tab : gTabs) FindOrBuildFormPage(tab.page)->SyncRows();
}

void ReleaseFormPages() {
  gCurrentFormPage = gPreviousFormPage = nullptr;
  gSelectionAwaitsControls = false;
  gFormPages.clear();
  gTabs.clear();
  gFavoriteTabActive = false;
  gFavoriteTrail.clear();
  gDynamicParentPage = kRootPage;
}

void SelectStartTab() {
  if (gTabs.empty()) return;
  const Tab* start = FindTabOfForm(kStartFormId);
  const Tab& tab = start ? *start : gTabs.front();
  SelectFormTab(tab);
  ShowFormPage(tab.page);
}

SetupItemNode* CurrentFormPageNode() { return gCurrentFormPage ? &gCurrentFormPage->node() : nullptr; }

std::optional<PageNumber> ShownFormPageNumber() {
  if (!gCurrentFormPage) return std::nullopt;
  return gCurrentFormPage->number();
}

void ShowFormPage(PageNumber number) {
  FormPage* page = FindOrBuildFormPage(number);
  if (!page) return;
  StopPageTransitions();
  if (page != gCurrentFormPage) {
    if (gCurrentFormPage) {
      gCurrentFormPage->Hide();
      page->TakeOverFrom(*gCurrentFormPage);
    }
    gPreviousFormPage = std::exchange(gCurrentFormPage, page);
  }
  RememberTabPage(number);
  page->Show();
  FocusCurrentFormPage();
}

void EnterFormPage(PageNumber page) {
  if (!FormPage::CanShow(GetPageRecord(page))) return;
  if (gFavoriteTabActive && page != gCurrentFormPage->number())
    gFavoriteTrail.push_back(gCurrentFormPage->number());
  ShowFormPage(page);
}

void LeaveCurrentForm() {
  if (LeaveBrowsedFormsAtEntry()) return;
  if (gFavoriteTabActive && !gFavoriteTrail.empty()) {
    const PageNumber previous = gFavoriteTrail.back();
    gFavoriteTrail.pop_back();
    return ShowFormPage(previous);
  }
  const auto path = ListPagePath(ShownFormPageNumber().value_or(kNoPage));
  if (path.size() > 1) return ShowFormPage(path[path.size() - 2]->number);
  ExitCmdExitWithoutSaving();
}

std::vector<PageNumber> ListRememberedTabPages() {
  std::vector<PageNumber> pages;
  for (const Tab& tab : gTabs) pages.push_back(tab.rememberedPage);
  return pages;
}

void RestoreRememberedTabPages(const std::vector<PageNumber>& pages) {
  if (pages.size() != gTabs.size()) return;
  const Tab* current = gCurrentFormPage ? TabOfCurrentPage() : nullptr;
  for (size_t index = 0; index < gTabs.size(); ++index) {
    if (&gTabs[index] != current) gTabs[index].rememberedPage = pages[index];
  }
}

void JumpToControl(const ControlRecord& control) {
  if (const Tab* tab = FindTabAbove(control.page)) SelectFormTab(*tab);
  ShowFormPage(control.page);
  if (ShownFormPageNumber() == control.page) gCurrentFormPage->FocusControl(control);
}

void SyncPageSpecialRows() {
  if (gCurrentFormPage) gCurrentFormPage->SyncRows();
}

void RememberFocusedRow(const SetupItemNode& row) {
  if (gCurrentFormPage) gCurrentFormPage->RememberFocus(row);
}

void KeepFocusOnPage() {
  if (!gAdvancedPageTree.IsShown() || !gCurrentFormPage) return;
  if (std::exchange(gSelectionAwaitsControls, false)) {
    if (const Tab* tab = TabOfCurrentPage()) SelectFormTab(*tab);
    return FocusCurrentFormPage();
  }
  const CView* focused = CGuiApplication::GetInstance().GetFocusedView();
  if (!focused || !focused->IsShown() || !focused->GetEnabled()) FocusCurrentFormPage();
}

std::u16string BuildPagePath(PageNumber page) {
  std::u16string path;
  if (gFavoriteTabActive && !gFavoriteTrail.empty()) {
    for (const PageNumber passed : gFavoriteTrail) AppendTitle(path, passed);
    AppendTitle(path, page);
  } else {
    for (const PageRecord* above : ListPagePath(page)) AppendTitle(path, above->number);
  }
  return path;
}

void DropFormPage(PageNumber page) {
  if (const auto built = gFormPages.find(page); built != gFormPages.end()) built->second.DropRows();
}

void RebindPageItemsToEngine() {
  if (!gCurrentFormPage) return;
  gCurrentFormPage->Show();
  KeepFocusOnPage();
}

// A page gets its rows when it is shown.
void BuildFormPageNodes(PageNumber first, PageNumber end) {
  for (PageNumber page = first; page < end; ++page) FindOrBuildFormPage(page);
}

}  // namespace zentor
