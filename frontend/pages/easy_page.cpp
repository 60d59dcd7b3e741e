/*
 * Describes the easy page as a constant table of rows, builds its tree from that table, and takes
 * the user into the page and out of it. InitEasyPage must run before EnterEasyMode, which uses the
 * root without a test. The boot order and the tuning profile stay on the page until
 * CommitEasyPageChoices writes them; entering the page again or reloading the defaults replaces
 * them with the stored values.
 */
#include "frontend/pages/easy_page.h"

#include "data/layouts/easy_page.h"
#include "data/string_ids.h"
#include "frontend/dialogs/boot_menu_popup.h"
#include "frontend/dialogs/date_time_dialog.h"
#include "frontend/dialogs/exit_commands.h"
#include "frontend/dialogs/language_popup.h"
#include "frontend/item_update.h"
#include "frontend/page_display.h"
#include "frontend/pages/advanced_page.h"
#include "frontend/pages/easy/boot_priority.h"
#include "frontend/pages/easy/dram_profile.h"
#include "frontend/pages/easy/live_readings.h"
#include "frontend/pages/easy/system_facts.h"
#include "frontend/pages/easy/system_tuning.h"
#include "frontend/pages/fan_page.h"
#include "frontend/pages/faq_popup.h"
#include "frontend/pages/search_page.h"
#include "frontend/setup_entry.h"
#include "frontend/tooltip.h"
#include "platform/board/board_services.h"
#include "platform/board/fan_control.h"

namespace zentor {

// Shared with the code that fills in parts of the page and finds its nodes by id. It has no root
// until BuildEasyPage has run.
ItemTree gEasyPageTree;

namespace {

using namespace layouts::easy_page;

// These helpers are constexpr so that kRows can be a compile-time table. Each one fills in the
// leading fields of a row and leaves the rest at their defaults.
constexpr PageRow Block(NodeId id, NodeId parent) { return {id, parent, GUI_TYPE_PAGE_CONTAINER}; }
constexpr PageRow Picture(NodeId id, NodeId parent) { return {id, parent, GUI_TYPE_IMAGE}; }
constexpr PageRow Label(NodeId id, NodeId parent, StringId text) {
  return {id, parent, GUI_TYPE_TEXT_LABEL, text};
}
constexpr PageRow Button(NodeId id, NodeId parent, StringId text, const ItemHandlers& handlers) {
  return {id, parent, GUI_TYPE_BUTTON, text, handlers};
}
// The BoardText travels as the item's argument, and SystemFact casts it back. The row for
// kCpuSpeed, for example, carries kCpuClock and so shows the speed prefix followed by the board's
// text.
constexpr PageRow Fact(NodeId id, BoardText text) {
  return {id, kInformation,          GUI_TYPE_TEXT_LABEL,
          {}, {.value = SystemFact}, {.argument = static_cast<uint32_t>(text)}};
}
// The arrows are kept out of the focus. The profile's name is a button that can take it, and it
// steps forward with the same action as the next arrow.
constexpr PageRow TuningArrow(NodeId id, ItemAction action) {
  return {id, kTuningPanel, GUI_TYPE_BUTTON, {}, {.activate = action}, {.neverFocused = true}};
}
// Each divider needs an id of its own in the tree, while all of them take their layout from the
// one entry kDivider.
constexpr PageRow Divider(NodeId id) {
  return {id, kBottomBar, GUI_TYPE_IMAGE, {}, {}, {.layoutId = kDivider}};
}

// The arrow keys visit the controls in the order of these rows. As a dialog container, the root also lets
// Tab go from block to block.
constexpr PageRow kRows[] = {
    {kRoot, kNoNode, GUI_TYPE_DIALOG_CONTAINER, {}, {.timer = OnEasyPageTick}},
    Picture(kBackdrop, kRoot),
    Picture(kCards, kRoot),
    Picture(kLogo, kRoot),
    Label(kTitle, kRoot, StringId::kEasyModeTitle),
    Label(kVersionLine, kRoot, StringId::kVersionLine),

    Block(kTopBar, kRoot),
    {kClock, kTopBar, GUI_TYPE_DATE_TIME_TEXT, {}, {.activate = OpenDateTimeDialog}},
    Picture(kToolBand, kTopBar),
    {kToolRow, kTopBar, GUI_TYPE_HORIZONTAL_LIST_CONTAINER},
    Button(kLanguageButton, kToolRow, StringId::kLanguageButton,
           {.activate = OpenLanguagePopup, .hover = Tooltip<StringId::kLanguageTooltip>}),
    Button(kSearchButton, kToolRow, StringId::kSearchButton,
           {.activate = OnSearchHotKey, .hover = Tooltip<StringId::kSearch>}),

    Block(kInformation, kRoot),
    Label(kInformationTitle, kInformation, StringId::kInformation),
    Fact(kModel, BoardText::kModelAndVersion),
    Fact(kCpuName, BoardText::kCpuName),
    Fact(kCpuSpeed, BoardText::kCpuClock),
    Fact(kMemorySummary, BoardText::kMemorySummary),
    Label(kCpuTemperatureTitle, kInformation, StringId::kCpuTemperature),
    {kTemperatureChart, kInformation, GUI_TYPE_MINI_CHART},
    Label(kCpuTemperature, kTemperatureChart, StringId::kNoReading),
    Label(kCpuVoltageTitle, kInformation, StringId::kCpuVoltage),
    Label(kCpuVoltage, kInformation, StringId::kNoReading),
    Label(kBoardTemperatureTitle, kInformation, StringId::kMotherboardTemperature),
    Label(kBoardTemperature, kInformation, StringId::kNoReading),

    Block(kMemoryAndStorage, kRoot),
    Label(kDramTitle, kMemoryAndStorage, StringId::kDramStatus),
    {kDimmList, kMemoryAndStorage, GUI_TYPE_VERTICAL_LIST_CONTAINER},
    Label(kSataTitle, kMemoryAndStorage, StringId::kSataInformation),
    {kSataList, kMemoryAndStorage, GUI_TYPE_VERTICAL_LIST_CONTAINER},
    {kRaidToolSwitch,
     kMemoryAndStorage,
     GUI_TYPE_ON_OFF_SWITCH,
     {},
     {.change = OnRaidToolButton, .hover = Tooltip<StringId::kRaidToolTooltip>, .value = RaidToolState}},
    Block(kDramProfileCard, kMemoryAndStorage),
    Label(kDramProfileTitle, kDramProfileCard, StringId::kDramProfile),
    Label(kDramProfileDescription, kDramProfileCard, StringId::kDramProfileDisabled),
    {kDramProfileChoice,
     kDramProfileCard,
     GUI_TYPE_COMBO_BOX,
     {},
     {.change = OnDramProfileChanged, .record = DramProfileOptions}},

    Block(kFans, kRoot),
    Label(kFanListTitle, kFans, StringId::kFanProfile),
    {kFanList, kFans, GUI_TYPE_VERTICAL_LIST_CONTAINER},
    Label(kFanPreviewTitle, kFans, StringId::kFanPreviewTitle),
    Picture(kFanPreviewGrid, kFans),
    {kFanPreview, kFans, GUI_TYPE_MINI_CHART},
    Label(kFanPreviewNote, kFans, StringId::kValueUnreadable),
    Button(kFanControlButton, kFans, StringId::kEasyFanControlButton,
           {.activate = OpenFanControlPage, .hover = Tooltip<StringId::kFanControlTooltip>}),

    Block(kRightColumn, kRoot),
    Block(kTuningPanel, kRightColumn),
    Picture(kTuningIcon, kTuningPanel),
    Label(kTuningTitle, kTuningPanel, StringId::kSystemTuning),
    Label(kTuningHint, kTuningPanel, StringId::kSystemTuningHint),
    Label(kPerformanceCorner, kTuningPanel, StringId::kPerformance),
    Label(kQuietCorner, kTuningPanel, StringId::kQuiet),
    Label(kEnergyCorner, kTuningPanel, StringId::kEnergySaving),
    Picture(kTuningGrid, kTuningPanel),
    {kTuningShape, kTuningPanel, GUI_TYPE_ANIMATED_IMAGE_BUTTON, {}, {.activate = OnTuningNext}},
    {kTuningBadge, kTuningPanel, GUI_TYPE_ANIMATED_IMAGE_BUTTON, {}, {.activate = OnTuningNext}},
    Button(kTuningName, kTuningPanel, StringId::kTuningNormal, {.activate = OnTuningNext}),
    TuningArrow(kTuningPrevious, OnTuningPrevious),
    TuningArrow(kTuningNext, OnTuningNext),
    {kTuningRule, kTuningPanel, GUI_TYPE_SEPARATOR},
    Block(kBootPanel, kRightColumn),
    Picture(kBootIcon, kBootPanel),
    Label(kBootTitle, kBootPanel, StringId::kBootPriority),
    Label(kBootHint, kBootPanel, StringId::kBootPriorityHint),
    Button(kSwitchAllButton, kBootPanel, StringId::kSwitchAll, {.activate = OnSwitchAllButton}),
    {kBootList, kBootPanel, GUI_TYPE_DRAG_LIST_CONTAINER, {}, {.change = OnBootPriorityListEvent}},
    Label(kBootListNote, kBootPanel, StringId::kValueUnreadable),
    Block(kBootMenuBlock, kRightColumn),
    {kBootMenuRule, kBootMenuBlock, GUI_TYPE_SEPARATOR},
    Button(kBootMenuButton, kBootMenuBlock, StringId::kBootMenuButton, {.activate = OpenBootMenuPopup}),

    {kBottomBar, kRoot, GUI_TYPE_PANEL_CONTAINER},
    Button(kDefaultButton, kBottomBar, StringId::kDefaultButton, {.activate = OnOptimizedDefaultsHotKey}),
    Divider(kFirstDivider),
    Button(kSaveButton, kBottomBar, StringId::kSaveAndExitButton, {.activate = OnSaveAndResetHotKey}),
    Divider(kSecondDivider),
    Button(kAdvancedModeButton, kBottomBar, StringId::kAdvancedModeButton, {.activate = EnterAdvancedMode}),
    Divider(kThirdDivider),
    Button(kFaqButton, kBottomBar, StringId::kFaqButton,
           {.activate = OnFaqButton, .hover = OnFaqButtonHover, .focus = OnFaqButtonFocus}),
};

void BuildEasyPage() {
  // Lists the rows to leave out, with kNoNode where there is nothing to drop. A board that shows
  // its logo and has no RAID tool gives {kNoNode, kRaidToolSwitch}.
  const NodeId without[] = {gBoardHidesLogo ? kLogo : kNoNode,
                            gBoardServices.hasRaidTool ? kNoNode : kRaidToolSwitch};
  // The tree must exist before the next two calls: BuildDimmAndSataLines appends to its kDimmList
  // and kSataList nodes, which start out empty in the table.
  gEasyPageTree.Build(kRows, kLayout, without);
  BuildDimmAndSataLines();
  PrepareEasyCharts();
}

// Drops what the user has chosen on the page and not yet committed.
void ShowCachedValues() {
  BuildBootPriorityList();
  UpdateDramProfileDisplay();
  ReadTuningProfile();
  // The settings are loaded before the preview is refreshed, or it would be drawn from the curve
  // of the previous load.
  LoadFanControlSettings();
  RefreshEasyFanChart();
}

}  // namespace

void InitEasyPage() {
  BuildEasyPage();
  // The table leaves the list of fans empty, so its rows can only be added once the tree is built.
  BuildEasyFanRows();
  ReadTuningProfile();
}

// A tuning or boot choice left from an earlier visit does not survive this, because
// ShowCachedValues reads everything again. The live readings start last, when the page is already
// current and filled, and run until EnterAdvancedMode stops them.
void EnterEasyMode() {
  MarkNodeTreeForRefresh(*gEasyPageTree.root());
  MakePageCurrent(gEasyPageTree);
  ShowCachedValues();
  StartLiveReadings();
}

void EnterAdvancedMode() {
  StopLiveReadings();
  // This has to come before the advanced page takes over, because CommitEasyPageChoices does
  // nothing once the easy page is no longer current.
  CommitEasyPageChoices();
  ReturnToAdvancedPage();
}

void CommitEasyPageChoices() {
  // While another page is current, the choices kept here may be older than the values edited
  // there, and writing them would undo those edits. A caller that saves can therefore call this
  // from whichever page is current.
  if (!gEasyPageTree.IsCurrent()) return;
  ApplyEasyBootOrder();
  ApplyTuningProfile();
}

void ReloadEasyPageDefaults() {
  // Before InitEasyPage there is no tree and nothing to reload. Unlike the commit, this does not
  // ask whether the page is current: a built page that is not current must drop its old choices
  // too.
  if (gEasyPageTree.root()) ShowCachedValues();
}

}  // namespace zentor
