// Every control together: as pictures of each family in its states, and under random input.
#include <random>

#include "base/format.h"
#include "data/layouts/advanced_page.h"
#include "gui/containers/horizontal_list_container.h"
#include "gui/containers/panel_container.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/controls/animated_image_button.h"
#include "gui/controls/busy_spinner.h"
#include "gui/controls/button.h"
#include "gui/controls/combo_box.h"
#include "gui/controls/date_time_picker.h"
#include "gui/controls/date_time_text.h"
#include "gui/controls/dial_gauge.h"
#include "gui/controls/edit_box.h"
#include "gui/controls/icon_button.h"
#include "gui/controls/image_toggle.h"
#include "gui/controls/labeled_image.h"
#include "gui/controls/level_bar.h"
#include "gui/controls/list_box.h"
#include "gui/controls/list_item.h"
#include "gui/controls/mini_chart.h"
#include "gui/controls/on_off_switch.h"
#include "gui/controls/separator.h"
#include "sim/clock.h"
#include "tests/gui/controls/controls_test.h"
#include "tests/gui/controls/sample_styles.h"

namespace zentor {
namespace {

// A fixed moment, so that clocks and pickers look the same in each run's pictures.
constexpr efi::Time kChristmas = {.year = 2023, .month = 12, .day = 25, .hour = 7, .minute = 5};

constexpr Style kIconRow = theme::kToolButton.Icon(ImageId::kToolFan)
                               .Set(GUI_PROP_FACE_AUTO_SIZE, false)
                               .Set(GUI_PROP_LABEL_WIDTH, 180)
                               .Set(GUI_PROP_BADGE, ImageId::kRemoveBadge)
                               .Set(GUI_PROP_BADGE_HOT, ImageId::kRemoveBadgeHot);

// Twelve entries, enough to make the lists scroll. Counted from zero, option 2 is "2133 MHz", 3 is
// "2400 MHz" and 7 is "3200 MHz", the ones the tests below select.
GuiOptionList Speeds() {
  return {{u"Auto", u"[:C,04,FF00FF00,FF000000,Safe", u"2133 MHz", u"2400 MHz", u"2666 MHz", u"2933 MHz",
           u"3000 MHz", u"3200 MHz", u"3400 MHz", u"3600 MHz", u"3800 MHz", u"4000 MHz"}};
}

class GalleryTest : public ControlsTest {
 protected:
  // Set before a test body makes its first control, because a clock text reads the platform's time
  // itself.
  GalleryTest() { sim::SetDateAndTime(kChristmas); }

  // One row: at rest, hovered, focused, greyed.
  template <typename Control>
  std::vector<Control*> AddStates(int y, const Style& style, GuiValueType type, const GuiValue& value,
                                  const GuiValueRecord& record = {}) {
    // Controls stand at x 10, 210, 410 and 610, which fits the 810 wide pictures. A style must
    // therefore stay under 200 in width or its states overlap.
    std::vector<Control*> row;
    for (int column = 0; column < 4; ++column) {
      auto* control = Make<Control>(style.At(10 + 200 * column, y));
      // The flags are set directly, since the real pointer and focus could mark just one control
      // on the screen. Give has to come after them: its UpdateStateVisuals call is what brings the
      // flags into the picture.
      control->hovered = column == 1;
      control->focused = column == 2;
      if (column == 3) control->SetState(DisplayState::kDisabled);
      Give(control, type, value, record);
      row.push_back(control);
    }
    // The index is the state: 0 at rest, 1 hovered, 2 focused, 3 greyed.
    return row;
  }
};

TEST_F(GalleryTest, LabelsButtonsAndImages) {
  AddStates<CTextLabel>(10, theme::kFlatButton.Size(180, 24), GUI_VALUE_TEXT, u"Label");
  AddStates<CButton>(44, theme::kButton, GUI_VALUE_TEXT, u"Button");
  AddStates<CButton>(89, theme::kToolButton.Icon(ImageId::kToolSearch), GUI_VALUE_TEXT, u"Icon and label");
  AddStates<CIconButton>(125, kIconRow, GUI_VALUE_TEXT, u"Icon button");
  AddStates<COnOffSwitch>(161, theme::kSwitch, GUI_VALUE_BOOLEAN, true);
  AddStates<COnOffSwitch>(196, theme::kSwitch, GUI_VALUE_BOOLEAN, false);
  AddStates<CImageToggle>(231, kToggleStyle, GUI_VALUE_NONE, {});
  // The same four states once more with the toggle on, as the picture differs by both.
  for (auto* toggle : AddStates<CImageToggle>(259, kToggleStyle, GUI_VALUE_NONE, {}))
    toggle->SetToggled(true);
  AddStates<CLabeledImage>(287, Box(0, 0, 90, 28).TextSize(12).Image(ImageId::kButton), GUI_VALUE_TEXT,
                           u"Picture");
  for (const auto layout : {ButtonLayout::kIconRight, ButtonLayout::kIconAbove}) {
    const Style style = theme::kToolButton.Icon(ImageId::kToolFan)
                            .Set(GUI_PROP_LABEL_WIDTH, 100)
                            .Set(GUI_PROP_BUTTON_LAYOUT, layout);
    // The y depends on the layout so that the two passes of the loop do not cover each other.
    AddStates<CButton>(layout == ButtonLayout::kIconRight ? 325 : 361, style, GUI_VALUE_TEXT, u"Fan");
  }
  EXPECT_TRUE(MatchesReference("controls/buttons", GuiRect::At(0, 0, 810, 410)));
}

TEST_F(GalleryTest, FieldsAndLists) {
  const Style field = theme::kEditBox.Width(190);
  const Style combo = theme::kComboBox.Width(190);
  AddStates<CEditBox>(10, field, GUI_VALUE_TEXT, u"Text", GuiTextLimits{0, 20});
  AddStates<CEditBox>(44, field, GUI_VALUE_PASSWORD, u"secret", GuiTextLimits{0, 20});
  // Longer than the 190 wide box, so the picture shows how a text that does not fit is treated.
  AddStates<CComboBox>(78, combo, GUI_VALUE_OPTION, 0,
                       GuiOptionList{{u"An option with a text that is much too long"}});
  AddStates<CComboBox>(112, combo, GUI_VALUE_OPTION, 0, GuiOptionList{{u"A", u"B", u"[:Y,04,R,,,,]Fail"}});
  // Opens the focused one of the four. The key action goes straight to the control because only
  // its flag says focused; a simulated key press would go to wherever the application's focus is.
  AddStates<CComboBox>(146, combo, GUI_VALUE_OPTION, 2, Speeds())[2]->OnKeyAction(KEY_ACTION_ENTER);

  // Lies at x 10 to 310, clear of the combo box opened at x 410. Real focus and a real pointer are
  // used here, so the picture has the selected option and a hovered row at once.
  auto* list = MakeInput<CListBox>(theme::kListBox.Box(10, 190, 300, 130));
  Give(list, GUI_VALUE_OPTION, 7, Speeds());
  Focus(list);
  MoveTo(100, 230);
  EXPECT_TRUE(MatchesReference("controls/fields", GuiRect::At(0, 0, 810, 420)));
}

TEST_F(GalleryTest, PickersAndIndicators) {
  AddStates<CDateTimeText>(10, theme::kClock.Size(178, 36), GUI_VALUE_NONE, {});
  AddStates<CTimePicker>(56, kPickerStyle, GUI_VALUE_TIME, kChristmas);
  // Bound and truly focused, since it has to receive the keys below: Enter opens it and Right
  // moves from the day to the month. The pointer then adds a hovered part.
  auto* picker = MakeInput<CDatePicker>(kPickerStyle.At(10, 90));
  Give(picker, GUI_VALUE_DATE, kChristmas);
  Focus(picker);
  Press({sim::kEnter, ScanCode::kRight});
  MoveTo(40, 100);

  Give(Make<CDialGauge>(kDialStyle.At(210, 90)), GUI_VALUE_I64, 600);
  Give(Make<CLevelBar>(Box(430, 90, 202, 14)), GUI_VALUE_I64, 50);
  Make<CSeparator>(theme::kSeparator.At(430, 110).Width(202));
  Make<CBusySpinner>(Box(660, 90, 40, 40));
  Make<CBusySpinner>(Box(710, 90, 40, 40))->SetStillImage(ImageId::kFanStopped);

  // The charts get these by address through a property, so they must not be temporaries; as locals
  // of the test body they outlast the calls that make the charts.
  constexpr MiniChartSettings kHistory = {.fullScale = 100};
  constexpr MiniChartSettings kCurve = {.kind = MiniChartSettings::Kind::kFanCurve};
  const auto addChart = [this](int x, const MiniChartSettings* settings) {
    LayoutPropertyList properties = ReadLayoutGroup(Box(x, 150, 170, 120)
                                                        .Background(theme::kFieldColor)
                                                        .Set(GUI_PROP_CHART_INSET_X, 10)
                                                        .Set(GUI_PROP_CHART_INSET_Y, 10));
    // Added to the list by hand after the style has been read into properties; the list must be
    // complete before Add makes the chart from it.
    properties.push_back({GUI_PROP_CHART_SETTINGS, settings});
    return Add<CMiniChart>(properties);
  };
  CMiniChart* history = addChart(430, &kHistory);
  // A slow rise with a sawtooth on top, in integer arithmetic: sample 0 is 30, and sample 139 is
  // the highest with 30 + 34 + 19 = 83. All stay below the full scale of 100.
  for (int i = 0; i < 150; ++i) history->AddSample(30 + i / 4 + i % 20);
  FanProfileBlock block;
  // Points pair up by index, from (30, 80) down to (120, 0), and the last two lie on the zero
  // line.
  block.curves[0] = {.x = {30, 70, 100, 110, 120}, .y = {80, 55, 10, 0, 0}};
  addChart(620, &kCurve)->SetProfileBlock(block);
  Settle();
  EXPECT_TRUE(MatchesReference("controls/indicators", GuiRect::At(0, 0, 810, 300)));
}

// Rows of a page in their states, a scrolled list with its thumb, and a row of tabs.
TEST_F(GalleryTest, ContainersAndTheirRows) {
  constexpr Style kRow = Style()
                             .Width(410)
                             .AutoHeight()
                             .Margins(12, 2)
                             .Set(GUI_PROP_BACKGROUND_FOCUSED, theme::kFocusColor)
                             .Set(GUI_PROP_BACKGROUND_HOVERED, theme::kHoverColor);
  constexpr Style kPrompt = theme::kText.TextSize(15)
                                .Size(190, 32)
                                .Set(GUI_PROP_FIXED_HEIGHT, 32)
                                .AutoHeight()
                                .VerticallyCentered();
  // Keeps prompt and switch of each line, because their states are set only after all four lines
  // exist.
  std::vector<std::pair<CTextLabel*, COnOffSwitch*>> lines;
  for (const auto& [y, text] : {std::pair(10, u"At rest"), std::pair(52, u"Hovered"),
                                std::pair(94, u"Focused"), std::pair(136, u"Greyed")}) {
    CView* row = Make<CPanelContainer>(kRow.At(0, y))->GetContentView();
    auto* prompt = Make<CTextLabel>(kPrompt, row);
    auto* onOff =
        Make<COnOffSwitch>(theme::kSwitch.Height(26).Set(GUI_PROP_INNER_Y, 3).Set(GUI_PROP_FOCUSABLE), row);
    Give(prompt, GUI_VALUE_TEXT, text);
    // True for the lines at 10 and 94 and false for those at 52 and 136, so the picture has both
    // positions.
    Give(onOff, GUI_VALUE_BOOLEAN, y % 84 == 10);
    lines.emplace_back(prompt, onOff);
  }
  // The prompt and its switch are greyed one by one; the row's container is left as it is.
  lines[3].first->SetState(DisplayState::kDisabled);
  lines[3].second->SetState(DisplayState::kDisabled);

  auto* list = Make<CVerticalListContainer>(
      Box(430, 10, 370, 160).Background(theme::kFieldColor).Set(GUI_PROP_INNER_X, 8));
  std::vector<CActionListItem*> rows;
  // Twelve rows of 26 need at least 312 in a list 160 high, so the list has to scroll and show its
  // thumb.
  for (int i = 0; i < 12; ++i) {
    rows.push_back(
        Make<CActionListItem>(theme::kFlatButton.Height(26).Set(GUI_PROP_FOCUSABLE), list->GetContentView()));
    Give(rows.back(), GUI_VALUE_TEXT, Format(u"Boot option %d", i + 1));
  }

  // As on the advanced page: the tab of the page on show keeps its mark while the focus is elsewhere.
  constexpr Style kTab = layouts::advanced_page::kTabButton.Set(GUI_PROP_FOCUSABLE);
  // The selection group is what lets the tab keep its mark after the focus has gone to another
  // container.
  auto* tabs = Make<CHorizontalListContainer>(Box(0, 190, 810, 29).Set(GUI_PROP_SELECTION_GROUP));
  std::vector<CButton*> tabButtons;
  for (const char16_t* name : {u"Main", u"Advanced", u"Monitor", u"Boot", u"Security", u"Exit"}) {
    tabButtons.push_back(Make<CButton>(kTab, tabs->GetContentView()));
    Give(tabButtons.back(), GUI_VALUE_TEXT, name);
  }
  Settle();

  // The order builds up the picture. The tab takes the focus first to get its mark, then the list
  // takes it and seven steps down bring row 7 into view, and the wait lets the movement end. The
  // switch in the "Focused" line comes last because just one control can keep the focus. The
  // pointer then rests on the line at y 52.
  App().SetFocus(tabButtons[1]->GetView());
  App().SetFocus(rows[0]->GetView());
  for (int i = 0; i < 7; ++i) Press(ScanCode::kDown);
  RunFor(300);
  App().SetFocus(lines[2].second->GetView());
  MoveTo(100, 60);
  EXPECT_TRUE(MatchesReference("controls/containers", GuiRect::At(0, 0, 810, 230)));
}

// Puts one page of controls under random clicks, drags and keys while their callbacks change or
// rebuild that page. Each control reports to Meddle, which may destroy the very control that is
// calling. The test passes if nothing crashes and the page was rebuilt often enough.
class RandomInputTest : public ControlsTest {
 protected:
  template <typename Control>
  void AddRow(const Style& style, GuiValueType type, const GuiValue& value,
              const GuiValueRecord& record = {}) {
    auto* row = Make<CPanelContainer>(Box(0, 0, 400, 40).AutoHeight(), page->GetContentView());
    auto* control = MakeInput<Control>(style, row->GetContentView());
    // Sets the value as Give does but without updating visuals or settling. That matters because
    // BuildPage also runs from inside a callback, in the middle of an event.
    control->SetValueRecord(record);
    control->SetValueType(type);
    control->SetBoundData(value);
    control->SetEventCallback(
        [this, control](SetupItemData*, ControlEvent& event) { Meddle(*control, event); });
  }

  void BuildPage() {
    // The focus chains are reset before the old page goes, so they do not keep naming views that
    // are about to leave the tree. On the first call there is no page to remove.
    App().ResetFocusChains();
    if (page) page->GetView()->RemoveFromParent();
    page = Make<CVerticalListContainer>(Box(0, 0, 420, 500));
    const Style field = theme::kEditBox.Width(200);
    AddRow<CComboBox>(theme::kComboBox.Width(200), GUI_VALUE_OPTION, 3, Speeds());
    AddRow<CEditBox>(field.Set(GUI_PROP_AUTO_COMMIT), GUI_VALUE_U8, 5, GuiNumericLimits{0, 99, 5});
    AddRow<CEditBox>(field.Set(GUI_PROP_AUTO_COMMIT), GUI_VALUE_TEXT, u"abc", GuiTextLimits{2, 6});
    AddRow<CEditBox>(field, GUI_VALUE_PASSWORD, u"", GuiTextLimits{0, 4});
    AddRow<CButton>(theme::kButton.Set(GUI_PROP_HOVER_EVENTS), GUI_VALUE_TEXT, u"Button");
    AddRow<CIconButton>(kIconRow, GUI_VALUE_TEXT, u"Icon button");
    AddRow<COnOffSwitch>(theme::kSwitch, GUI_VALUE_BOOLEAN, true);
    AddRow<CDatePicker>(kPickerStyle, GUI_VALUE_DATE, kChristmas);
    AddRow<CTimePicker>(kPickerStyle, GUI_VALUE_TIME, kChristmas);
    AddRow<CDateTimeText>(theme::kClock.Size(178, 36), GUI_VALUE_NONE, {});
    AddRow<CImageToggle>(kToggleStyle.Width(200), GUI_VALUE_NONE, {});
    AddRow<CAnimatedImageButton>(Box(0, 0, 200, 24).Image(ImageId::kButton), GUI_VALUE_NONE, {});
    AddRow<CActionListItem>(theme::kFlatButton.Height(24), GUI_VALUE_TEXT, u"Row");
    AddRow<CTextLabel>(theme::kText.Size(200, 20), GUI_VALUE_TEXT, u"Label");
    AddRow<CListBox>(theme::kListBox.Size(200, 70), GUI_VALUE_OPTION, 0, Speeds());
    // Needed after each rebuild: the focused control went with the old page, and without a new one
    // the random keys would reach nothing.
    App().EnsureFocus();
  }

  // What a form set's callback may bring about while its control is still at work.
  void Meddle(CControl& control, const ControlEvent& event) {
    // Greying a control or building a page can send events of its own. Those return here at once,
    // so a rebuild cannot start within a rebuild, and they draw no random number.
    if (std::exchange(meddling, true)) return;
    // One event in eight rebuilds the page on average, and numbers 4 to 7 do nothing, so that
    // controls also get to finish their work undisturbed.
    switch (random() % 8) {
      case 0:
        // From here on the control may be gone, so nothing after the switch touches it, only
        // members of the fixture.
        BuildPage();
        ++rebuilds;
        break;
      case 1: control.SetState(DisplayState::kDisabled); break;
      case 2: control.SetBoundData(event.value); break;
      case 3:
        // Applies to controls whose record is an option list. It shrinks to one entry while the
        // bound option may still be 3, so the control has to cope with an index past the end.
        if (control.GetValueRecord<GuiOptionList>()) control.SetValueRecord(GuiOptionList{{u"Only"}});
        break;
      default: break;
    }
    meddling = false;
  }

  // A fixed seed with an engine that the standard defines exactly gives the same numbers in each
  // run, so a failure can be repeated. The steps and Meddle draw from it in turn; one added draw
  // changes everything that follows.
  std::minstd_rand random{7};
  CVerticalListContainer* page = nullptr;
  bool meddling = false;
  int rebuilds = 0;
};

TEST_F(RandomInputTest, SurvivesCallbacksThatDestroyTheirControl) {
  // Entries listed twice come up twice as often: Enter, which opens and commits, and Down, which
  // moves on. Each of the others has a chance of one in twenty.
  const sim::Key keys[] = {sim::kEnter,
                           sim::kEnter,
                           sim::kTab,
                           sim::kBackspace,
                           u'+',
                           u'-',
                           u'7',
                           u'x',
                           ScanCode::kUp,
                           ScanCode::kDown,
                           ScanCode::kLeft,
                           ScanCode::kEnd,
                           ScanCode::kRight,
                           ScanCode::kEscape,
                           ScanCode::kDelete,
                           ScanCode::kHome,
                           ScanCode::kDown,
                           ScanCode::kF4,
                           ScanCode::kPageUp,
                           ScanCode::kPageDown};
  BuildPage();
  for (int step = 0; step < 4000; ++step) {
    // Drawn in separate statements, as the order of evaluation of function arguments is not fixed
    // and would make the sequence depend on the compiler. The range covers the left part of the
    // page, where the controls are.
    const int x = random() % 220;
    const int y = random() % 500;
    // Of eight steps, on average two are clicks, one is a vertical drag and five are keys.
    switch (random() % 8) {
      case 0:
      case 1: Click(x, y); break;
      case 2: Drag(x, y, x, random() % 500); break;
      default: Press(keys[random() % std::size(keys)]); break;
    }
  }
  // Guards against passing for want of events: at one rebuild in eight, more than 50 take some 400
  // events that reached Meddle. The first BuildPage is not counted.
  EXPECT_GT(rebuilds, 50);
}

}  // namespace
}  // namespace zentor
