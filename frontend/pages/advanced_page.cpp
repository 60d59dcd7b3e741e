#include "frontend/pages/advanced_page.h"

#include "data/layouts/advanced_page.h"
#include "data/string_ids.h"
#include "frontend/control_rows.h"
#include "frontend/dialogs/change_review.h"
#include "frontend/dialogs/date_time_dialog.h"
#include "frontend/dialogs/exit_commands.h"
#include "frontend/dialogs/language_popup.h"
#include "frontend/item_events.h"
#include "frontend/item_update.h"
#include "frontend/page_display.h"
#include "frontend/pages/easy_page.h"
#include "frontend/pages/fan_page.h"
#include "frontend/pages/faq_popup.h"
#include "frontend/pages/form_pages.h"
#include "frontend/pages/hardware_monitor.h"
#include "frontend/pages/search_page.h"
#include "frontend/pages/tree_map_page.h"
#include "frontend/question_edit.h"
#include "frontend/setup_entry.h"
#include "frontend/tooltip.h"

namespace zentor {

ItemTree gAdvancedPageTree;

namespace {

using namespace layouts::advanced_page;

void OnPageTimer() {
  if (SetupItemNode* page = CurrentFormPageNode(); page && gAutoRefresh) RefreshIntervalTick(*page);
}

constexpr PageRow ToolButton(NodeId id, StringId label, const ItemHandlers& handlers) {
  return {id, kToolRow, GUI_TYPE_BUTTON, label, handlers};
}

// Tab goes from the forms to the top bar and on to the bottom bar, in the order of these rows.
constexpr PageRow kRows[] = {
    {kRoot,
     kNoNode,
     GUI_TYPE_PAGE_CONTAINER,
     {},
     {.cancel = LeaveCurrentForm, .timer = OnPageTimer, .shown = KeepFocusOnPage}},
    {kBackdrop, kRoot, GUI_TYPE_IMAGE},
    {kPanels, kRoot, GUI_TYPE_IMAGE},
    {kLogo, kRoot, GUI_TYPE_IMAGE},
    {kTitle, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kAdvancedModeTitle},
    {kVersionLine, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kVersionLine},

    {kContent, kRoot, GUI_TYPE_SETUP_PAGE_CONTAINER},
    {kTabBar, kContent, GUI_TYPE_HORIZONTAL_LIST_CONTAINER},
    {kHelpIcon, kContent, GUI_TYPE_IMAGE},
    {kHelpLine, kContent, GUI_TYPE_TEXT_LABEL},
    {kPageHost, kContent, GUI_TYPE_PAGE_CONTAINER},

    {kTopBar, kRoot, GUI_TYPE_PAGE_CONTAINER},
    {kClock, kTopBar, GUI_TYPE_DATE_TIME_TEXT, {}, {.activate = OpenDateTimeDialog}},
    {kToolBand, kTopBar, GUI_TYPE_IMAGE},
    {kToolRow, kTopBar, GUI_TYPE_HORIZONTAL_LIST_CONTAINER},
    ToolButton(kLanguageButton, StringId::kLanguageButton,
               {.activate = OpenLanguagePopup, .hover = Tooltip<StringId::kLanguageTooltip>}),
    ToolButton(kFavoritesButton, StringId::kMyFavoriteButton,
               {.activate = OpenTreeMapPage, .hover = Tooltip<StringId::kMyFavoriteTooltip>}),
    ToolButton(kFanButton, StringId::kFanControlButton,
               {.activate = OpenFanControlPage, .hover = Tooltip<StringId::kFanControlTooltip>}),
    ToolButton(kHotKeysButton, StringId::kHotKeysButton,
               {.activate = OnHelpHotKey, .hover = Tooltip<StringId::kHotKeysTooltip>}),
    ToolButton(kSearchButton, StringId::kSearchButton,
               {.activate = OnSearchHotKey, .hover = Tooltip<StringId::kSearch>}),

    {kBottomBar, kRoot, GUI_TYPE_PANEL_CONTAINER},
    {kLastModifiedButton,
     kBottomBar,
     GUI_TYPE_BUTTON,
     StringId::kLastModifiedButton,
     {.activate = OpenLastModifiedDialog}},
    {kFirstDivider, kBottomBar, GUI_TYPE_IMAGE},
    {kEasyModeButton, kBottomBar, GUI_TYPE_BUTTON, StringId::kEasyModeButton, {.activate = EnterEasyMode}},
    {kSecondDivider, kBottomBar, GUI_TYPE_IMAGE},
    {kFaqButton,
     kBottomBar,
     GUI_TYPE_BUTTON,
     StringId::kFaqButton,
     {.activate = OnFaqButton, .hover = OnFaqButtonHover, .focus = OnFaqButtonFocus}},
};

}  // namespace

void BuildAdvancedPage() {
  const NodeId without[] = {gBoardHidesLogo ? kLogo : kNoNode};
  BuildHardwareMonitorPanel(*gAdvancedPageTree.Build(kRows, kLayout, without));
  BuildFormTabs();
}

void ShowStartTab() {
  MakePageCurrent(gAdvancedPageTree);
  SelectStartTab();
}

void SelectStartTabBehind() {
  if (gAdvancedPageTree.root()->view) return ShowStartTab();
  SelectStartTab();
}

void ReturnToAdvancedPage() {
  SyncPageSpecialRows();
  if (SetupItemNode* page = CurrentFormPageNode()) MarkNodeTreeForRefresh(*page);
  MakePageCurrent(gAdvancedPageTree);
}

void OnModeSwitchHotKey() {
  if (gAdvancedPageTree.IsShown()) {
    EnterEasyMode();
  } else if (gEasyPageTree.IsShown()) {
    EnterAdvancedMode();
  }
}

void OnControlRowFocus(SetupItemData& row, bool gained) {
  if (gained) RememberFocusedRow(*row.node);
  SetItemValue(gAdvancedPageTree[kHelpLine], gained ? GetRowHelp(row) : std::u16string());
}

}  // namespace zentor
