/*
 * Shows one curve chart for each fan, with buttons for the profiles and for undoing or applying a
 * manual curve. Each chart holds the points and fan-off flag being edited beside a profile block
 * with the applied settings, and the difference between the two decides whether Undo and Apply are
 * enabled. A profile button takes effect at once, while edited points and the fan-off toggle wait
 * for Apply. Most helpers work on the fan in gCurrentFan, so it has to be set before they are
 * called.
 */
#include "frontend/pages/fan_page.h"

#include <algorithm>

#include "data/layouts/fan_page.h"
#include "data/string_ids.h"
#include "efi/handles.h"
#include "frontend/fan_chart_scale.h"
#include "frontend/item_update.h"
#include "frontend/page_display.h"
#include "frontend/pages/advanced_page.h"
#include "frontend/pages/easy_page.h"
#include "frontend/setup_entry.h"
#include "gui/containers/fan_curve_container.h"
#include "gui/containers/fan_curve_layout.h"
#include "gui/controls/image_toggle.h"
#include "include/fan_variables.h"
#include "platform/board/board_services.h"
#include "platform/board/fan_control.h"

namespace zentor {

ItemTree gFanPageTree;

namespace {

using namespace layouts::fan_page;

struct FanDescriptor {
  FanCurveType type;
  StringId name;
};
// The position in this table is the fan's number throughout the page: it is the argument of the
// list entry and the index of the chart.
constexpr FanDescriptor kFanDescriptors[] = {{FanCurveType::kCpu, StringId::kCpuFan},
                                             {FanCurveType::kChassis, StringId::kChassisFan}};

// Indexed by FanProfile.
constexpr NodeId kProfileButtons[kFanProfileCount] = {kStandardButton, kSilentButton, kTurboButton,
                                                      kManualButton, kFullSpeedButton};

constexpr uint8_t kOpaquePointAlpha = 255;
constexpr uint8_t kGreyedPointAlpha = 96;

// Also the index into the children of kFanList and kChartArea, which BuildFanControlPage fills in
// the same order.
size_t gCurrentFan = 0;
// Without the stored settings the charts hold the built-in curves, which are no one's choice: the page then
// shows no curve and no profile as the current one, and offers nothing that would change or drive a fan.
bool gSettingsUnreadable = false;

// ---- The charts, one for each fan.

FanPlotSize Plot() { return {ScaleX(kFanGraphWidth), ScaleY(kFanGraphHeight)}; }
// A board that reports three fans gets two here, because only fans with a descriptor have a name
// and a curve type.
size_t FanCount() { return std::min(gBoardServices.fanCount, std::size(kFanDescriptors)); }
// The index is not checked: the tree must have been built, and fan must be below FanCount().
SetupItemNode& ChartNode(size_t fan) { return *gFanPageTree[kChartArea].children[fan]; }
CFanCurveContainer& Chart(size_t fan = gCurrentFan) { return *ChartNode(fan).Widget<CFanCurveContainer>(); }
FanCurveType CurrentType() { return kFanDescriptors[gCurrentFan].type; }
FanVariant CurrentVariant() { return FanVariant{Chart().variant}; }
bool IsManual() { return Chart().GetMode() == FanProfile::kManual; }

// The fan's current table, with a manual curve that keeps to the table's limits.
FanProfileBlock ChartBlock(size_t fan) {
  FanCurveTable table = CurrentFanTable(kFanDescriptors[fan].type);
  // Points below the start temperature are raised to it. With a start of 40, the temperatures 30,
  // 45 and 60 become 40, 45 and 60.
  for (int& celsius : table.manual.celsius) celsius = std::max(celsius, table.manualStartCelsius);
  // std::clamp needs a lower bound that is not above the upper one, so the minimum is capped
  // first. A minimum duty above kFullDuty then sets every point to kFullDuty.
  for (int& duty : table.manual.duties)
    duty = std::clamp(duty, std::min(table.minimumDuty, kFullDuty), kFullDuty);
  // The clamp alone would let the last point stay lower. The curve must end at full duty whatever
  // the stored table says.
  table.manual.duties.back() = kFullDuty;
  // The limits are in degrees and duty, so they have to be applied before the table is turned into
  // chart positions.
  return ScaleFanTableToChart(table, Plot());
}

// Fills the applied block and the editable points from the same table, so that the manual curve
// does not count as changed afterwards. Points edited before the call are lost.
void SyncChart(size_t fan) {
  FanProfileBlock block = ChartBlock(fan);
  Chart(fan).SetProfileBlock(block);
  Chart(fan).SetPoints(block.ManualCurve());
}

void LoadCharts() {
  for (size_t fan = 0; fan < FanCount(); ++fan) {
    SyncChart(fan);
    const FanProfile profile = Chart(fan).GetProfileBlock().profile;
    // A stored profile beyond the known ones becomes Standard. ShowProfile uses the mode as an
    // index into kProfileButtons, so it must stay in range.
    Chart(fan).SetMode(profile <= FanProfile::kFullSpeed ? profile : FanProfile::kStandard);
  }
}

bool IsManualCurveChanged() {
  const FanChartCurve& applied = *Chart().GetProfileBlock().CurveOf(FanProfile::kManual);
  // Both curves are converted from chart positions to curve values before they are compared. A
  // move too small to alter the converted values is therefore no change.
  return ScaleChartToCurve(applied, Plot()) != ScaleChartToCurve(Chart().GetPoints(), Plot());
}

// Only the manual profile can have something pending, since choosing any of the others applies it
// at once.
bool HasUnappliedChange() {
  return !gSettingsUnreadable && IsManual() &&
         (IsManualCurveChanged() || Chart().fanStop != Chart().GetProfileBlock().fanStop);
}

void ApplyCurrentFanCurve() {
  ApplyFanProfile(CurrentType(), Chart().GetMode(), ScaleChartToCurve(Chart().GetPoints(), Plot()),
                  CurrentVariant(), Chart().fanStop);
  // The easy page previews the CPU fan's curve, which may be the one just applied.
  RefreshEasyFanChart();
}

// ---- The controls around the chart.

void SetShown(SetupItemNode& node, bool shown) {
  SetItemState(node, shown ? DisplayState::kNormal : DisplayState::kHidden);
}

void SetSelected(SetupItemNode& button, bool selected) {
  button.view->SetSelected(selected);
  button.Widget()->SyncSelection();
}

void SetUndoApplyEnabled(bool enabled) {
  for (const NodeId id : {kUndoButton, kApplyButton}) {
    SetItemState(gFanPageTree[id], enabled ? DisplayState::kNormal : DisplayState::kDisabled);
  }
}

void UpdateFanOffToggle() {
  DisplayState state = IsManual() ? DisplayState::kNormal : DisplayState::kDisabled;
  // Hiding wins over the state chosen above. A fan whose table offers no fan stop shows no toggle
  // even in manual mode; one that offers it shows the toggle disabled in the other profiles.
  if (!Chart().GetProfileBlock().fanStopAvailable || gSettingsUnreadable) state = DisplayState::kHidden;
  gFanPageTree[kFanOffToggle].Widget<CImageToggle>()->SetToggled(Chart().fanStop);
  SetItemState(gFanPageTree[kFanOffToggle], state);
  SetItemState(gFanPageTree[kFanOffLabel], state);
}

// With no profile to show, the slider has no knob and the focus stays with the fan.
void ShowNoProfile() {
  for (const NodeId id : kProfileButtons) {
    SetSelected(gFanPageTree[id], false);
    SetItemState(gFanPageTree[id], DisplayState::kDisabled);
  }
  SetShown(gFanPageTree[kKnob], false);
  UpdateFanOffToggle();
  FocusNode(*gFanPageTree[kFanList].children[gCurrentFan]);
}

// Moves the slider and the focus to the current fan's profile.
void ShowProfile() {
  if (gSettingsUnreadable) return ShowNoProfile();
  SetupItemNode& chosen = gFanPageTree[kProfileButtons[static_cast<size_t>(Chart().GetMode())]];
  for (const NodeId id : kProfileButtons) SetSelected(gFanPageTree[id], id == chosen.id);
  CView* knob = gFanPageTree[kKnob].view;
  // Centres the knob on the chosen button. A button at 100 with a width of 60 and a knob 20 wide
  // give 100 + (60 - 20) / 2 = 120.
  knob->SetX(chosen.view->GetX() + (chosen.view->GetWidth() - knob->GetWidth()) / 2);
  UpdateFanOffToggle();
  FocusNode(chosen);
}

void ShowFan(size_t fan) {
  // Set first, because CurrentVariant, ShowProfile and HasUnappliedChange below all read it.
  gCurrentFan = fan;
  for (size_t other = 0; other < FanCount(); ++other) {
    SetShown(ChartNode(other), other == fan && !gSettingsUnreadable);
    SetSelected(*gFanPageTree[kFanList].children[other], other == fan);
  }
  SetShown(gFanPageTree[kUnreadableNote], gSettingsUnreadable);
  SetItemState(gFanPageTree[kOptimizeButton],
               gSettingsUnreadable ? DisplayState::kDisabled : DisplayState::kNormal);
  SetShown(gFanPageTree[kTypeSwitch], !gSettingsUnreadable && CurrentVariant() != FanVariant::kNoChoice);
  // On stands for variant A, the same mapping that OnFanTypeSwitch uses in the other direction.
  SetItemValue(gFanPageTree[kTypeSwitch], CurrentVariant() == FanVariant::kA);
  ShowProfile();
  // Changing fans only hides the other chart, which keeps its edits. The buttons are therefore
  // worked out anew for the fan now shown.
  SetUndoApplyEnabled(HasUnappliedChange());
}

// While the focus is in the list of fans, the rest of the page waits for the choice.
void SetFanPageControlsGreyed(bool greyed) {
  // Unreadable settings dim the grid for good, while the points and controls below follow the
  // focus alone.
  const bool dimmed = greyed || gSettingsUnreadable;
  SetShown(gFanPageTree[kGrid], !dimmed);
  SetShown(gFanPageTree[kDimmedGrid], dimmed);
  for (const auto& point : ChartNode(gCurrentFan).children) {
    point->view->SetAlpha(greyed ? kGreyedPointAlpha : kOpaquePointAlpha);
    point->view->SetHitTestable(!greyed);
  }
  for (const NodeId id : {kTypeSwitch, kUndoButton, kApplyButton, kStandardButton, kSilentButton,
                          kTurboButton, kFullSpeedButton, kManualButton, kFanOffToggle, kFanOffLabel}) {
    CControl* control = gFanPageTree[id].Widget();
    // Only the look changes here, not the item's DisplayState. Undo and Apply thus keep their
    // enabled or disabled state and show it again when the greying ends.
    control->greyedLook = greyed;
    control->UpdateStateVisuals();
    control->GetView()->SetHitTestable(!greyed);
  }
}

// ---- Handlers.

void OnFanListItem(SetupItemData& entry) { ShowFan(entry.argument); }

void OnFanListFocus(SetupItemData&, bool gained) { SetFanPageControlsGreyed(gained); }

void OnFanProfileButton(SetupItemData& button) {
  const FanProfile profile{button.argument};
  if (profile == FanProfile::kManual) {
    // Manual starts from the points last applied.
    SelectFanCurveTables(CurrentType(), CurrentVariant());
    // ChartBlock reads the current table, so the variant's tables must be selected before this.
    // The points are then saved, which makes them the ones that Undo returns to.
    Chart().SetPoints(ChartBlock(gCurrentFan).ManualCurve());
    Chart().SavePoints();
  }
  Chart().SetMode(profile);
  ApplyCurrentFanCurve();
  ShowProfile();
  SetUndoApplyEnabled(false);
}

void OnFanCurveChanged() { SetUndoApplyEnabled(HasUnappliedChange()); }

void OnFanApplyButton() {
  // Undo restores the saved points, so an applied curve has to be saved or Undo would go back past
  // it.
  if (IsManual()) Chart().SavePoints();
  ApplyCurrentFanCurve();
  ShowProfile();
  SetUndoApplyEnabled(false);
}

void OnFanUndoButton() {
  // The flag comes from the applied block and the points from the saved copy. HasUnappliedChange
  // looks at both, so both are put back.
  Chart().fanStop = Chart().GetProfileBlock().fanStop;
  Chart().RestorePoints();
  ShowProfile();
  SetUndoApplyEnabled(false);
}

void OnFanOffToggle() {
  // Changes the chart's flag only; the fan gets it when ApplyCurrentFanCurve passes it on.
  Chart().fanStop = !Chart().fanStop;
  Chart().changed = true;
  Chart().GetView()->RequestRedraw();
  UpdateFanOffToggle();
  SetUndoApplyEnabled(true);
}

void OnFanTypeSwitch(SetupItemData& typeSwitch, const GuiValue& on) {
  SetItemValue(*typeSwitch.node, on);
  SelectFanCurveTables(CurrentType(), on.Number() != 0 ? FanVariant::kA : FanVariant::kB);
  // The order matters: the variant's tables are selected, the chart is filled from them, and only
  // then is the chart applied. Without this step the old variant's points would be applied. Manual
  // points not yet applied are replaced.
  SyncChart(gCurrentFan);
  OnFanApplyButton();
}

void OnOptimizeAllButton() {
  efi::Handle request = nullptr;
  // The installation itself is the request: UEFI signals the events registered for this protocol,
  // so no interface is needed. The null handle asks for a new one.
  IgnoreError(efi::Install(request, kOptimizeFansGuid, nullptr));
  // The request may have changed the stored curves, so the settings are read again, and whether
  // they are readable is asked only after that.
  LoadFanControlSettings();
  gSettingsUnreadable = AreFanSettingsUnreadable();
  RefreshEasyFanChart();
  ShowPage(gFanPageTree);  // the board may have shown a dialog
  LoadCharts();
  ShowFan(gCurrentFan);
}

// Returns to the page that was current when this one was opened. Edits that were not applied are
// not kept, since the next opening fills the charts again.
void OnFanPageExit() {
  if (gCurrentPage) MarkNodeTreeForRefresh(*gCurrentPage);
  ShowCurrentPage();
}

// A refresh of the tree shows every point, also those that the profile hides.
void HideUnusedPoints() {
  // Setting the mode a chart already has is not idle: it hides the points again that the profile
  // does not use.
  for (size_t fan = 0; fan < FanCount(); ++fan) Chart(fan).SetMode(Chart(fan).GetMode());
}

// ---- The tree.

constexpr PageRow ProfileButton(NodeId id, StringId name, FanProfile profile) {
  // The profile travels as the button's argument, and OnFanProfileButton turns it back into a
  // FanProfile.
  return {id,
          kProfileBar,
          GUI_TYPE_BUTTON,
          name,
          {.activate = OnFanProfileButton},
          {.argument = static_cast<uint32_t>(profile)}};
}

// As a dialog container, the root lets Tab as well as the arrows go from block to block.
constexpr PageRow kRows[] = {
    {kRoot, kNoNode, GUI_TYPE_DIALOG_CONTAINER, {}, {.cancel = OnFanPageExit, .shown = HideUnusedPoints}},
    {kBackdrop, kRoot, GUI_TYPE_IMAGE},
    {kLogo, kRoot, GUI_TYPE_IMAGE},
    {kBand, kRoot, GUI_TYPE_IMAGE},
    {kBandEdge, kRoot, GUI_TYPE_IMAGE},
    {kTitle, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kFanPageTitle},
    {kHint, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kFanPageHint},
    {kDimmedGrid, kRoot, GUI_TYPE_IMAGE},
    {kGrid, kRoot, GUI_TYPE_IMAGE},

    {kFanColumn, kRoot, GUI_TYPE_PAGE_CONTAINER},
    {kOptimizeButton, kFanColumn, GUI_TYPE_BUTTON, StringId::kOptimizeAll, {.activate = OnOptimizeAllButton}},
    {kColumnRule, kFanColumn, GUI_TYPE_SEPARATOR},
    {kFanList, kFanColumn, GUI_TYPE_VERTICAL_LIST_CONTAINER},

    {kTypeBar, kRoot, GUI_TYPE_PAGE_CONTAINER},
    {kTypeSwitch, kTypeBar, GUI_TYPE_ON_OFF_SWITCH, {}, {.change = OnFanTypeSwitch}},
    {kChartArea, kRoot, GUI_TYPE_PAGE_CONTAINER},
    {kUnreadableNote, kRoot, GUI_TYPE_TEXT_LABEL, StringId::kValueUnreadable},

    {kProfileBar, kRoot, GUI_TYPE_PAGE_CONTAINER},
    {kTrack, kProfileBar, GUI_TYPE_IMAGE},
    {kKnob, kProfileBar, GUI_TYPE_IMAGE},
    ProfileButton(kStandardButton, StringId::kFanStandard, FanProfile::kStandard),
    ProfileButton(kSilentButton, StringId::kFanSilent, FanProfile::kSilent),
    ProfileButton(kTurboButton, StringId::kFanTurbo, FanProfile::kTurbo),
    ProfileButton(kFullSpeedButton, StringId::kFanFullSpeed, FanProfile::kFullSpeed),
    ProfileButton(kManualButton, StringId::kFanManual, FanProfile::kManual),
    {kFanOffToggle, kProfileBar, GUI_TYPE_IMAGE_TOGGLE, {}, {.activate = OnFanOffToggle}},
    {kFanOffLabel, kProfileBar, GUI_TYPE_TEXT_LABEL, StringId::kFanOff},

    {kButtonBar, kRoot, GUI_TYPE_PAGE_CONTAINER},
    {kUndoButton, kButtonBar, GUI_TYPE_BUTTON, StringId::kFanUndo, {.activate = OnFanUndoButton}},
    {kApplyButton, kButtonBar, GUI_TYPE_BUTTON, StringId::kFanApply, {.activate = OnFanApplyButton}},
    {kExitButton, kButtonBar, GUI_TYPE_BUTTON, StringId::kExitEsc, {.activate = OnFanPageExit}},
};

void BuildFanControlPage() {
  const NodeId without[] = {gBoardHidesLogo ? kLogo : kNoNode};
  gFanPageTree.Build(kRows, kLayout, without);
  // Both containers are empty in the table, so the nth child appended to each belongs to fan n.
  // ChartNode and ShowFan rely on this.
  for (uint32_t fan = 0; fan < FanCount(); ++fan) {
    AppendRow(gFanPageTree[kFanList],
              {kFanEntry,
               kFanList,
               GUI_TYPE_BUTTON,
               kFanDescriptors[fan].name,
               {.activate = OnFanListItem, .focus = OnFanListFocus},
               {.argument = fan}},
              kLayout);
    SetupItemNode& chart = AppendRow(
        gFanPageTree[kChartArea],
        {kChart, kChartArea, GUI_TYPE_FAN_CURVE_CONTAINER, {}, {.activate = OnFanCurveChanged}}, kLayout);
    // The points are children of their chart, which is where SetFanPageControlsGreyed finds them.
    for (size_t point = 0; point < kFanCurvePoints; ++point) {
      AppendRow(chart, {kPoint, kChart, GUI_TYPE_BUTTON, {}, {}, {.neverFocused = true}}, kLayout);
    }
  }
}

}  // namespace

void OpenFanControlPage() {
  LoadFanControlSettings();
  gSettingsUnreadable = AreFanSettingsUnreadable();
  // The settings may have been read again: the start page's preview shows what this page shows.
  RefreshEasyFanChart();
  BuildFanControlPage();
  ShowPage(gFanPageTree);
  // Follows ShowPage because showing the tree can reveal every point, and the SetMode call for
  // each chart hides the unused ones again.
  LoadCharts();
  // Also resets the fan number left from an earlier visit.
  ShowFan(0);
}

void OnFanControlHotKey() {
  // The key works only while one of the two start pages is shown, so pressing it on the fan page
  // does not build that page again and lose its edits.
  if (gAdvancedPageTree.IsShown() || gEasyPageTree.IsShown()) OpenFanControlPage();
}

}  // namespace zentor
