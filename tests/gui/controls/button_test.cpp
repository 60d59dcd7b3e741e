/*
 * Drives buttons, labels, toggles and switches with simulated clicks, pointer moves and keys, and
 * compares the events they send with the expected ones. A bound control appends its events to the
 * fixture's list, which the Take... helpers read and empty, so an expectation covers what came
 * since the previous one. Focus also clears that list, which keeps the events of the set-up steps
 * out of a test. Sizes, colours and texts are read from the views after the simulated screen has
 * settled.
 */
#include "gui/controls/button.h"

#include "gui/controls/animated_image_button.h"
#include "gui/controls/icon_button.h"
#include "gui/controls/image_toggle.h"
#include "gui/controls/list_item.h"
#include "gui/controls/on_off_switch.h"
#include "tests/gui/controls/controls_test.h"

namespace zentor {
namespace {

using ButtonTest = ControlsTest;
using LabelTest = ControlsTest;
using SwitchTest = ControlsTest;

// With automatic height the fixed height of 40 acts as a minimum: one line gives exactly 40, three
// lines grow past 54. An empty text overrides the minimum and takes the label down to 0.
TEST_F(LabelTest, SizesItselfToItsTextAndVanishesWithAnEmptyOne) {
  auto* label = Make<CTextLabel>(theme::kText.Width(120).AutoHeight().Set(GUI_PROP_FIXED_HEIGHT, 40));
  Give(label, GUI_VALUE_TEXT, u"One line");
  EXPECT_EQ(label->GetView()->GetHeight(), 40);
  Give(label, GUI_VALUE_TEXT, u"A text that takes three lines in this narrow label");
  EXPECT_GT(label->GetView()->GetHeight(), 54);
  EXPECT_FALSE(FindText(u"three lines")->clipped);

  Give(label, GUI_VALUE_TEXT, u"");
  EXPECT_EQ(label->GetView()->GetHeight(), 0);
  EXPECT_EQ(label->GetTextElement().GetText(), u"");
}

TEST_F(LabelTest, ReportsAClickUnlessItIsGreyed) {
  auto* label = Make<CTextLabel>(theme::kText.Box(10, 10, 100, 20));
  Bind(label);
  Click(label->GetView());
  EXPECT_THAT(TakeEventCodes(), ElementsAre(CTRL_EVENT_LABEL_CLICK));
  label->SetState(DisplayState::kDisabled);
  Click(label->GetView());
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(LabelTest, AnActionRowTakesEnterAndLosesItsBackgroundWithTheHover) {
  auto* row = MakeInput<CActionListItem>(theme::kFlatButton.Height(24));
  Give(row, GUI_VALUE_TEXT, u"Row");
  MoveTo(500, 10);
  // Sampled at x 900 while the pointer is at 500, so the hover colour has to fill the row far
  // beyond its text. The mask leaves out the top byte of the theme's colour.
  EXPECT_EQ(ColorAt(900, 10), theme::kHoverColor & 0xFFFFFF);
  MoveTo(500, 300);
  EXPECT_EQ(ColorAt(900, 10), theme::kPanelColor & 0xFFFFFF);

  Focus(row);
  // False means that the row leaves Tab unhandled; Enter, pressed next, is the key it acts on.
  EXPECT_FALSE(row->OnKeyAction(KEY_ACTION_TAB));
  Press(sim::kEnter);
  EXPECT_THAT(TakeEventCodes(), ElementsAre(CTRL_EVENT_ACTIVATE));
}

TEST_F(ButtonTest, ReportsHoverFocusAndActivationInOrder) {
  // Made without Bind, so its own focus events stay out of the list. It holds the focus at first,
  // which makes the click on the second button bring a focus-in event.
  auto* other = Make<CButton>(theme::kButton.At(300, 10));
  auto* button = MakeInput<CButton>(theme::kButton.At(10, 10).Set(GUI_PROP_HOVER_EVENTS));
  Focus(other);

  Click(button->GetView());
  // The click sends a pointer-leave before the activation although the pointer has not moved away.
  // Losing the focus sends another leave ahead of the focus-out, so a listener must cope with a
  // leave that has no matching enter.
  EXPECT_THAT(TakeEventCodes(), ElementsAre(CTRL_EVENT_POINTER_ENTER, CTRL_EVENT_FOCUS_IN,
                                            CTRL_EVENT_POINTER_LEAVE, CTRL_EVENT_ACTIVATE));
  App().SetFocus(other->GetView());
  EXPECT_THAT(TakeEventCodes(), ElementsAre(CTRL_EVENT_POINTER_LEAVE, CTRL_EVENT_FOCUS_OUT));
}

TEST_F(ButtonTest, ATabActsOnceForAClickThatBringsTheFocus) {
  // The focus starts elsewhere, so the first click on the tab has a focus change to bring. The two
  // clicks together must yield a single activation.
  Focus(Make<CButton>(theme::kButton.At(300, 10)));
  auto* tab = MakeInput<CButton>(theme::kButton.At(10, 10).Set(GUI_PROP_ACTIVATE_ON_FOCUS));
  Click(tab->GetView());
  Click(tab->GetView());
  EXPECT_THAT(TakeEventCodes(), ElementsAre(CTRL_EVENT_ACTIVATE));
}

TEST_F(ButtonTest, OneThatTakesNoFocusFiresOnlyWhenToldTo) {
  for (const bool fires : {false, true}) {
    auto* button = MakeInput<CButton>(theme::kButton.Set(GUI_PROP_FIRE_WHEN_NOT_FOCUSABLE, fires));
    // MakeInput has just made the button focusable, so this has to come after it. The button of
    // the first pass stays on the root at the same place, but with the property off it adds
    // nothing to the second count.
    button->SetFocusable(false);
    Click(button->GetView());
    EXPECT_EQ(TakeActivations().size(), fires ? 1u : 0u);
  }
}

TEST_F(ButtonTest, GreyedWithTheFocusAndUnderThePointerItTakesNoInputAndLetsTheHoverGo) {
  auto* button = MakeInput<CButton>(theme::kButton.At(10, 10));
  Focus(button);
  MoveTo(20, 20);
  // Greyed only after it has the focus and the hover, the state in which input could still reach
  // it. Leaving must still clear the hover flag, or the button would look hovered for good.
  button->SetState(DisplayState::kDisabled);
  Press(sim::kEnter);
  Click(20, 20);
  MoveTo(500, 500);
  EXPECT_THAT(TakeActivations(), IsEmpty());
  EXPECT_FALSE(button->hovered);
}

TEST_F(ButtonTest, AnIconButtonTellsItsTwoActionsApart) {
  auto* button = MakeInput<CIconButton>(theme::kFlatButton.Box(0, 0, 200, 30));
  Focus(button);
  // On a button 200 wide, x 177 still belongs to the main part and 178 starts the part at the
  // right edge. The main action does not arrive as CTRL_EVENT_ACTIVATE, hence the empty list after
  // a click and Enter.
  Click(177, 15);
  Press(sim::kEnter);
  EXPECT_THAT(TakeActivations(), IsEmpty());

  Click(178, 15);
  Press({ScanCode::kDelete, ScanCode::kF4});
  button->OnThirdButton({.x = 100, .y = 15});
  button->OnThirdButton({.x = 190, .y = 15});
  // The numbers are the events' values in order of arrival, which is how a listener tells the
  // actions apart: five inputs, but four activations.
  EXPECT_THAT(TakeActivations(), ElementsAre(0, 0, 3, 3));
}

TEST_F(ButtonTest, AToggleOnlyAsksToBeChanged) {
  auto* toggle = MakeInput<CImageToggle>(Box(0, 0, 18, 18));
  Focus(toggle);
  Click(toggle->GetView());
  Press(sim::kEnter);
  EXPECT_EQ(TakeActivations().size(), 2u);
  // Two requests and still not toggled: the picture changes when the owner calls SetToggled, not
  // by the click itself.
  EXPECT_FALSE(toggle->IsToggled());
}

TEST_F(ButtonTest, ANewPictureSlidesInAndASecondStartEndsTheFirst) {
  auto* button = Make<CAnimatedImageButton>(Box(100, 0, 200, 40).Image(ImageId::kButton));
  Bind(button);
  const CView* front = button->GetInnerView()->GetFirstChild();
  const CView* back = front->GetNextSibling();

  button->StartAnimation(CAnimatedImageButton::Motion::kGrow);
  RunFor(100);
  button->StartAnimation();
  // Read before any time passes: the second start must put the front picture back to its full
  // width at once, whatever the growing had made of it.
  EXPECT_EQ(front->GetWidth(), 200);
  RunFor(200);
  EXPECT_THAT(front->GetX(), testing::AllOf(testing::Gt(0), testing::Le(100)));
  // The back picture fades in step with the slide. With the front at x 100 of 200 its alpha is 100
  // * 255 / 200 = 127, give or take 2 for rounding; at x 0 it is hidden altogether.
  EXPECT_NEAR(back->GetAlpha(), front->GetX() * 255 / 200, 2);
  RunFor(300);
  EXPECT_EQ(front->GetX(), 0);
  EXPECT_FALSE(back->GetShowImage());

  Click(button->GetView());
  EXPECT_THAT(TakeEventCodes(), ElementsAre(CTRL_EVENT_ACTIVATE));
}

TEST_F(SwitchTest, AsksForTheOtherPositionUntilItIsGreyed) {
  auto* onOff = MakeInput<COnOffSwitch>(theme::kSwitch.Box(0, 0, 100, 25));
  Focus(onOff);
  Give(onOff, GUI_VALUE_BOOLEAN, true);
  Click(10, 10);
  EXPECT_THAT(TakeActivations(), IsEmpty());
  Click(60, 10);
  Press(sim::kEnter);
  // Both the click and Enter ask for 0, because the switch still holds true: it asks for a change
  // but keeps its value until it is given a new one.
  EXPECT_THAT(TakeActivations(), ElementsAre(0, 0));

  Give(onOff, GUI_VALUE_BOOLEAN, false);
  // Of a width of 100, x 50 already belongs to the right half. That half is the current position
  // here, so the click asks for nothing and the one at x 10 asks for 1.
  Click(50, 10);
  Click(10, 10);
  EXPECT_THAT(TakeActivations(), ElementsAre(1));

  onOff->SetState(DisplayState::kDisabled);
  Click(10, 10);
  Press(sim::kEnter);
  EXPECT_THAT(TakeActivations(), IsEmpty());
}

TEST_F(SwitchTest, NamesItsHalves) {
  EXPECT_THAT(TextsOf(Make<COnOffSwitch>(theme::kSwitch)), ElementsAre(u"On", u"Off"));
  const Style fanType = theme::kSwitch.At(0, 40).Set(GUI_PROP_SWITCH_LABELS, SwitchLabels::kPwmDc);
  EXPECT_THAT(TextsOf(Make<COnOffSwitch>(fanType)), ElementsAre(u"PWM", u"DC"));

  // Here the value is bound before the properties are applied, and the labels come out in
  // capitals. The switches above get their properties and no value, and show "On" and "Off". The
  // order of these two calls is therefore what the case depends on.
  auto* boundFirst = Create<COnOffSwitch>(Root());
  boundFirst->SetBoundData(true);
  boundFirst->ApplyProperties(ReadLayoutGroup(theme::kSwitch.At(0, 80)));
  EXPECT_THAT(TextsOf(boundFirst), ElementsAre(u"ON", u"OFF"));
}

}  // namespace
}  // namespace zentor
