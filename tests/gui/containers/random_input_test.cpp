// Random keys, clicks and drags over a page of every control and container, whose callbacks destroy and
// recreate the very control that is reporting. The sanitizers are the judge.
#include <random>

#include "data/layouts/theme.h"
#include "frontend/control_factory.h"
#include "gui/containers/fan_curve_container.h"
#include "gui/containers/page_container.h"
#include "tests/gui/containers/container_test.h"

namespace zentor {
namespace {

struct Exhibit {
  GuiTypeId type;
  Style style = {};
  GuiValueType valueType = GUI_VALUE_TEXT;
  GuiValue value = u"Text";
  GuiValueRecord record = {};
  std::vector<size_t> children = {};  // places in the list of controls
};

const GuiOptionList kOptions = {{u"One", u"Two", u"Three", u"Four", u"Five"}};
// A leap day, so changing the year or month in a picker can lead to a date that does not exist.
const efi::Time kTime = {.year = 2024, .month = 2, .day = 29, .hour = 7, .minute = 5};

// Indices of the first eight entries of kExhibits, in the same order. An entry inserted among them
// needs a name here too, or containers get the wrong children. No entry may reach itself through
// its children, as Build would then recurse without end.
enum : size_t { kButton, kComboBox, kNumberBox, kSwitch, kTreeLeaf, kTreeBranch, kRow, kPoint };

// The callbacks set in Build keep a reference to their entry, so the table has to outlive the
// controls.
const Exhibit kExhibits[] = {
    {GUI_TYPE_BUTTON, theme::kButton.Size(60, 28).Set(GUI_PROP_HOVER_EVENTS)},
    {GUI_TYPE_COMBO_BOX, theme::kComboBox.Size(120, 30), GUI_VALUE_OPTION, 1, kOptions},
    {GUI_TYPE_EDIT_BOX, theme::kEditBox.Size(80, 30).Set(GUI_PROP_AUTO_COMMIT), GUI_VALUE_U8, 5,
     GuiNumericLimits{0, 255, 1, GuiNumberDisplay::kHexadecimal}},
    {GUI_TYPE_ON_OFF_SWITCH, theme::kSwitch.Size(100, 25), GUI_VALUE_BOOLEAN, 1},
    {GUI_TYPE_TREE_NODE_CONTAINER, Style().Width(120).AutoHeight().TextSize(14)},
    {.type = GUI_TYPE_TREE_NODE_CONTAINER,
     .style = Style().Width(140).AutoHeight().TextSize(14).Set(GUI_PROP_EXPANDABLE),
     .children = {kTreeLeaf, kTreeLeaf, kTreeLeaf}},
    {.type = GUI_TYPE_PANEL_CONTAINER, .style = Style().Width(150).AutoHeight(), .children = {kComboBox}},
    {GUI_TYPE_BUTTON, theme::kButton.Size(21, 21)},

    {GUI_TYPE_TEXT_LABEL, theme::kText.Size(120, 30)},
    {GUI_TYPE_LIST_BOX, theme::kListBox.Size(140, 80), GUI_VALUE_OPTION, 0, kOptions},
    {GUI_TYPE_IMAGE, Style().Size(60, 60).Image(ImageId::kButton)},
    {GUI_TYPE_EDIT_BOX, theme::kEditBox.Size(140, 30), GUI_VALUE_TEXT, u"ab", GuiTextLimits{0, 8}},
    {GUI_TYPE_EDIT_BOX, theme::kEditBox.Size(140, 30), GUI_VALUE_PASSWORD, u"", GuiTextLimits{0, 8}},
    {GUI_TYPE_DIAL_GAUGE, Style().Size(100, 100), GUI_VALUE_I64, 450},
    {GUI_TYPE_DATE_PICKER, theme::kField.Size(150, 100), GUI_VALUE_DATE, kTime},
    {GUI_TYPE_TIME_PICKER, theme::kField.Size(150, 100), GUI_VALUE_TIME, kTime},
    {GUI_TYPE_LEVEL_BAR, Style().Size(140, 20), GUI_VALUE_I64, 50, GuiLevelRange{100}},
    {GUI_TYPE_LIST_ITEM, theme::kText.Size(120, 30)},
    {GUI_TYPE_DATE_TIME_TEXT, theme::kClock.Size(150, 36), GUI_VALUE_NONE},
    {GUI_TYPE_MINI_CHART, Style().Size(100, 60), GUI_VALUE_NONE},
    {GUI_TYPE_LABELED_IMAGE, theme::kText.Size(100, 40)},
    {GUI_TYPE_SEPARATOR, theme::kSeparator.Width(100)},
    {GUI_TYPE_BUSY_SPINNER, Style().Size(40, 40), GUI_VALUE_NONE},
    {GUI_TYPE_ANIMATED_IMAGE_BUTTON, Style().Size(100, 60).Image(ImageId::kButton)},
    {GUI_TYPE_IMAGE_TOGGLE, Style().Size(40, 40).Image(ImageId::kButton), GUI_VALUE_BOOLEAN, 0},
    {GUI_TYPE_ICON_BUTTON, theme::kFlatButton.Size(140, 30)},
    {.type = GUI_TYPE_VERTICAL_LIST_CONTAINER,
     .style = Style().Size(160, 100),
     .children = {kRow, kRow, kNumberBox, kRow, kSwitch}},
    {.type = GUI_TYPE_VERTICAL_LIST_CONTAINER,
     .style = Style().Size(160, 100),
     .children = {kTreeBranch, kTreeLeaf, kTreeBranch}},
    {.type = GUI_TYPE_HORIZONTAL_LIST_CONTAINER,
     .style = Style().Size(160, 40).Set(GUI_PROP_ACTIVATE_ON_MOVE),
     .children = {kButton, kButton, kButton, kButton}},
    {.type = GUI_TYPE_SLIDE_OUT_CONTAINER, .style = Style().Size(20, 100), .children = {kButton, kButton}},
    {.type = GUI_TYPE_FLOW_CONTAINER,
     .style = Style().Size(160, 100),
     .children = {kButton, kButton, kButton}},
    {.type = GUI_TYPE_DRAG_LIST_CONTAINER,
     .style = Style().Size(160, 100),
     .children = {kButton, kButton, kButton, kButton}},
    {.type = GUI_TYPE_FAN_CURVE_CONTAINER,
     .style = Style().Size(160, 110),
     .children = {kPoint, kPoint, kPoint, kPoint, kPoint}},
    {.type = GUI_TYPE_DIALOG_CONTAINER, .style = Style().Size(160, 100), .children = {kButton}},
    {.type = GUI_TYPE_SETUP_PAGE_CONTAINER, .style = Style().Size(160, 100), .children = {kRow}},
};

// 35 exhibits in 6 columns make 6 rows, and 1020 x 750 pixels fit on the page. ActAtRandom uses
// the column count for the rows too, so a 37th exhibit would lie below the points where its
// actions start.
constexpr int kColumns = 6;
constexpr int kCellWidth = 170;
constexpr int kCellHeight = 125;

class RandomInputTest : public GuiTest {
 protected:
  // Gives 0 to limit - 1; the limit must not be 0, as the remainder would be undefined.
  int Below(size_t limit) { return static_cast<int>(random_() % limit); }

  CView* Build(const Exhibit& exhibit, CView* parent) {
    SetupItemNode node;
    node.widgetType = exhibit.type;
    CControl* control = CreateWidgetForNode(node, parent)->GetControl();
    LayoutPropertyList properties;
    for (const auto& [id, value] : exhibit.style.entries()) properties.push_back({id, value});
    control->ApplyProperties(properties);
    control->SetValueRecord(exhibit.record);
    control->SetValueType(exhibit.valueType);
    control->SetBoundData(exhibit.value);
    // Relies on the container types being numbered from GUI_TYPE_PAGE_CONTAINER upwards.
    // Containers leave the focus to their children, except for tree nodes, which take it
    // themselves.
    const bool isContainer = exhibit.type >= GUI_TYPE_PAGE_CONTAINER;
    control->SetFocusable(!isContainer || exhibit.type == GUI_TYPE_TREE_NODE_CONTAINER);
    control->SetState(DisplayState::kNormal);
    control->UpdateFocusRegistration();
    for (const size_t child : exhibit.children) Build(kExhibits[child], control->GetContentView());

    // The points are the children built just above, so the curve can be set only now. Manual mode
    // makes them visible and thus open to dragging.
    if (exhibit.type == GUI_TYPE_FAN_CURVE_CONTAINER) {
      auto* graph = static_cast<CFanCurveContainer*>(control);
      graph->SetPoints({{0, 20, 60, 100, 140}, {90, 70, 50, 30, 0}});
      graph->SetMode(FanProfile::kManual);
    }
    Bind(control);
    control->SetEventCallback(
        [this, &exhibit, view = WeakView(control->GetView())](SetupItemData*, ControlEvent&) {
          // One action can bring several events, so the view may already be gone or detached when
          // a later one arrives. About one event in six replaces the control while it is still
          // reporting.
          if (view && view->GetParent() && Below(6) == 0) Recreate(exhibit, view);
        });
    return control->GetView();
  }

  // Parent and position are read first, since the view may be gone once removed, and the Ref holds
  // on to the parent meanwhile. Build gives the new control a callback of its own, so it can be
  // replaced in turn.
  void Recreate(const Exhibit& exhibit, CView* view) {
    const Ref<CView> parent = view->GetParent();
    const auto [x, y] = PositionOf(view);
    view->RemoveFromParent();
    Build(exhibit, parent.get())->SetPosition(x, y);
    ++recreated_;
  }

  void ActAtRandom() {
    const sim::Key keys[] = {kUp,         kDown,       kLeft,     kRight,          kPageUp, kPageDown,
                             kHome,       kEnd,        kEscape,   kDelete,         kF4,     sim::kEnter,
                             sim::kEnter, sim::kEnter, sim::kTab, sim::kBackspace, u'+',    u'-',
                             u'a',        u'7',        u' '};
    // Most exhibits fill only the top-left of their cell.
    const int x = Below(kColumns) * kCellWidth + Below(1 + Below(kCellWidth));
    // The inner draw sets the limit of the outer one, which favours small offsets, and the added 1
    // keeps that limit above 0.
    const int y = Below(kColumns) * kCellHeight + Below(1 + Below(kCellHeight));
    // Half of the draws press a key, a quarter click, an eighth drag and an eighth send a bare
    // report. Enter has 3 of the 21 places among the keys, so it comes up more often than the
    // others.
    switch (Below(8)) {
      case 0:
      case 1: Click(x, y); break;
      case 2: Drag(x, y, x + Below(120) - 40, y + Below(120) - 40); break;
      // No release follows, so the button may still be held during the next action.
      case 3: Report({.x = x, .y = y, .left = Below(2) == 0, .third = Below(4) == 0}); break;
      default: Press(keys[Below(std::size(keys))]);
    }
  }

  // The fixed seed makes the same build repeat the same run.
  std::minstd_rand random_{2024};
  int recreated_ = 0;
};

TEST_F(RandomInputTest, LeavesNothingDangling) {
  auto* page = Add<CPageContainer>(Place(0, 0, 1024, 768, {{GUI_PROP_NAV_MODE, NavigationMode::kCycle}}));
  for (int cell = 0; const Exhibit& exhibit : kExhibits) {
    // Cell 8, for instance, is in column 2 of row 1, at (340, 125).
    Build(exhibit, page->GetView())->SetPosition(cell % kColumns * kCellWidth, cell / kColumns * kCellHeight);
    ++cell;
  }
  for (int step = 0; step < 4000; ++step) {
    // The step before may have destroyed the focused control, and the keys need one to go to.
    App().EnsureFocus();
    ActAtRandom();
  }
  // Keeps the test from passing when hardly any control was replaced.
  EXPECT_GT(recreated_, 100);
  // A replacement removes one view and adds one, so the count has to stay the same.
  EXPECT_EQ(page->GetView()->GetChildren().size(), std::size(kExhibits) + 1);  // and the page's inner view
}

}  // namespace
}  // namespace zentor
