#include "frontend/pages/form_page.h"

#include <algorithm>
#include <utility>

#include "data/layouts/advanced_page.h"
#include "frontend/control_factory.h"
#include "frontend/control_rows.h"
#include "frontend/favorites.h"
#include "frontend/form_lookup.h"
#include "frontend/item_update.h"
#include "frontend/page_display.h"
#include "frontend/page_rows.h"
#include "frontend/pages/advanced_page.h"
#include "frontend/pages/form_pages.h"
#include "frontend/template_controls.h"
#include "include/boot_flow.h"

namespace zentor {
namespace {

using namespace layouts::advanced_page;

// The first form of this form set is only meant for the boot flow that opens it.
constexpr efi::Guid kBootFlowFormSetGuid = "80E1202E-2697-4264-9CC9-80762C3E5863"_guid;
constexpr uint16_t kBootFlowFormId = 1;

std::vector<std::shared_ptr<ControlRecord>> ListFavoriteControls() {
  std::vector<std::shared_ptr<ControlRecord>> controls;
  for (const MyFavoriteItem& favorite : Favorites()) {
    auto control = favorite.FindControl();
    if (control && !IsTemplateControl(*control)) controls.push_back(std::move(control));
  }
  return controls;
}

// Checks, rules and labels are controls too.
bool HasRow(const ControlRecord& control) {
  return control.question && control.type != ControlType::kNone && control.type != ControlType::kLabel &&
         control.type != ControlType::kRule;
}

GuiValue BackButtonText(const SetupItemData& button) {
  return BuildPagePath(static_cast<PageNumber>(button.argument));
}

}  // namespace

std::vector<const PageRecord*> ListPagePath(PageNumber number) {
  std::vector<const PageRecord*> path;
  for (const PageRecord* page = GetPageRecord(number); FormPage::CanShow(page);
       page = GetPageRecord(page->parent)) {
    if (std::find(path.begin(), path.end(), page) != path.end()) break;  // a driver's forms may form a ring
    path.insert(path.begin(), page);
  }
  return path;
}

bool FormPage::CanShow(const PageRecord* page) {
  if (!page || !page->IsPresent() || page->number == kRootPage) return false;
  if (IsInFormSet(*page, kMainFormSetGuid))
    return page->formId != kMainFormId && page->formId != kUnlistedFormId;
  return gSetupStartPage != 0 || page->formId != kBootFlowFormId || !IsInFormSet(*page, kBootFlowFormSetGuid);
}

FormPage::FormPage(SetupItemNode& host, PageNumber number)
    : number_(number),
      node_(&AppendRow(host, {kFormPage, kPageHost, GUI_TYPE_PAGE_CONTAINER}, kLayout)),
      list_(AppendRow(*node_, {kControlList, kFormPage, GUI_TYPE_VERTICAL_LIST_CONTAINER}, kLayout)) {
  node_->dormant = true;
}

void FormPage::SyncRows() {
  const PageRecord* page = GetPageRecord(number_);
  if (!CanShow(page)) return DropRows();
  const Controls controls = IsFavoritesPage(*page) ? ListFavoriteControls() : page->controls;
  const bool hasLists = std::any_of(controls.begin(), controls.end(),
                                    [](const auto& control) { return IsTemplateControl(*control); });
  if (controls == builtFrom_ && !hasLists) return;

  DropRows();
  builtFrom_ = controls;
  if (ListPagePath(number_).size() > 1) BuildPageHeader(*page);
  for (const auto& control : controls) BuildRows(control);
}

CView* FormPage::ScrolledView() const { return list_.view ? list_.Widget()->GetContentView() : nullptr; }

void FormPage::RestoreScrollPosition() {
  CView* rows = ScrolledView();
  if (!rows || scrolledBy_ == 0) return;
  CAnimationNodeList::GetInstance().RunPending();  // for the rows' heights
  const int hidden = std::max(rows->GetHeight() - list_.view->GetHeight(), 0);
  rows->SetY(-std::min(std::exchange(scrolledBy_, 0), hidden));
}

void FormPage::DropRows() {
  if (const CView* rows = ScrolledView()) scrolledBy_ = -rows->GetY();
  // The list goes first, so that it does not place its rows again for each one that goes.
  ReleaseNodeWidgets(list_);
  RemoveChildNodes(list_);
  builtFrom_.reset();
}

void FormPage::BuildPageHeader(const PageRecord& page) {
  SetupItemNode& header = AppendRow(
      list_, {kPageHeader, kControlList, GUI_TYPE_PANEL_CONTAINER, {}, {.focus = OnControlRowFocus}},
      kLayout);
  const ItemHandlers handlers = {.activate = LeaveCurrentForm, .value = BackButtonText};
  AppendRow(header, {kBackButton, kPageHeader, GUI_TYPE_BUTTON, {}, handlers, {.argument = page.number}},
            kLayout);
}

void FormPage::BuildRows(const std::shared_ptr<ControlRecord>& control) {
  if (!HasRow(*control)) return;
  const auto instances =
      IsTemplateControl(*control) ? ExpandSpecialControl(*control) : std::vector{ControlInstance{control}};
  for (const ControlInstance& instance : instances) {
    BuildControlItemNodes(list_, instance.control,
                          {.onFocus = OnControlRowFocus, .prompt = instance.prompt, .help = instance.help});
  }
}

void FormPage::Show() {
  node_->dormant = false;
  SyncRows();
  RefreshNodeTree(*node_);
  if (!node_->view) return;
  node_->view->SetVisible(true);
  node_->view->BringToFront();
}

void FormPage::Hide() {
  node_->dormant = true;
  if (node_->view) node_->view->SetVisible(false);
}

void FormPage::StartTransition(bool leaving) {
  if (auto* container = node_->Widget<CPageContainer>()) {
    container->fadeOut = leaving;
    container->StartTransition();
  }
}

void FormPage::FinishTransition() {
  if (auto* container = node_->Widget<CPageContainer>()) container->FinishTransition();
}

void FormPage::RememberFocus(const SetupItemNode& row) {
  const auto place = std::find(list_.children.begin(), list_.children.end(), &row);
  if (place != list_.children.end()) focusedRow_ = place - list_.children.begin();
}

void FormPage::TakeOverFrom(const FormPage& earlier) {
  const PageRecord* gone = GetPageRecord(earlier.number_);
  if (gone && !gone->IsPresent() && gone->formId == GetPageRecord(number_)->formId)
    focusedRow_ = earlier.focusedRow_;
}

bool FormPage::RestoreFocus() {
  RestoreScrollPosition();
  const auto rows = list_.children;
  if (rows.empty()) return false;
  // When that row is gone or greyed, the nearest one above it, else below it.
  const size_t wanted = std::min(focusedRow_, rows.size() - 1);
  for (size_t row = wanted + 1; row-- > 0;) {
    if (FocusNode(*rows[row])) return true;
  }
  return std::any_of(rows.begin() + wanted, rows.end(), [](const auto& row) { return FocusNode(*row); });
}

bool FormPage::FocusControl(const ControlRecord& control) {
  SetupItemNode* row = FindControlRow(list_, control.ordinal, control.scopeOpcodeCount);
  return row && FocusNode(*row);
}

}  // namespace zentor
