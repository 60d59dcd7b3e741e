/*
 * Tests the arithmetic of number limits by itself, then the edit box that takes numbers, strings
 * and passwords. MakeBox gives a box its value and limits and then the focus, so typed keys reach
 * it and the event list starts empty. What a box reports and what it shows are checked separately,
 * because a refused or masked entry makes them differ.
 */
#include "gui/controls/edit_box.h"

#include "gui/containers/vertical_list_container.h"
#include "gui/controls/button.h"
#include "gui/controls/number_limits.h"
#include "tests/gui/controls/controls_test.h"

namespace zentor {
namespace {

using enum GuiNumberDisplay;

// Limits and values travel as 64-bit patterns; the cast keeps the two's complement form, so -1
// becomes UINT64_MAX.
constexpr uint64_t Signed(int64_t value) { return static_cast<uint64_t>(value); }

TEST(NumberLimitsTest, NeverWrapsAround) {
  const NumberLimits whole({.minimum = 0, .maximum = UINT64_MAX, .step = 1000}, GUI_VALUE_U64);
  // A step that does not fit leaves the value as it is instead of stopping at the limit: 999 -
  // 1000 would fall below 0, and UINT64_MAX - 999 + 1000 would overflow by one.
  EXPECT_EQ(whole.StepValue(999, false), 999u);
  EXPECT_EQ(whole.StepValue(UINT64_MAX - 999, true), UINT64_MAX - 999);

  const NumberLimits bothSigns({.minimum = Signed(INT64_MIN), .maximum = INT64_MAX, .step = 200},
                               GUI_VALUE_I64);
  EXPECT_EQ(bothSigns.StepValue(Signed(-100), true), 100u);
  EXPECT_EQ(bothSigns.StepValue(Signed(INT64_MIN + 199), false), Signed(INT64_MIN + 199));
  // Steps count from the minimum, not from zero, and snapping goes down: 399 above the minimum
  // with a step of 200 becomes 200 above it.
  EXPECT_EQ(bothSigns.SnapToStep(Signed(INT64_MIN + 399)), Signed(INT64_MIN + 200));
  EXPECT_FALSE(NumberLimits({.minimum = Signed(-5), .maximum = 50}, GUI_VALUE_I8).IsInRange(Signed(-6)));
}

class EditBoxTest : public ControlsTest {
 protected:
  CEditBox* MakeBox(GuiValueType type, GuiValue value, GuiValueRecord limits,
                    const Style& style = theme::kEditBox) {
    auto* box = MakeInput<CEditBox>(style.Width(200), column->GetContentView());
    Give(box, type, std::move(value), std::move(limits));
    // Comes last, because it also clears the events that the set-up may have caused.
    Focus(box);
    return box;
  }

  CVerticalListContainer* column = Make<CVerticalListContainer>(Box(0, 0, 400, 700));
};

TEST_F(EditBoxTest, CommitsNumbers) {
  // Limits read minimum, maximum, step. 14 snaps down to 13, as steps of 5 from 3 give 3, 8, 13.
  // In "a 23" the letter and the space are refused, and so is the 3, since 123 exceeds 99. An
  // emptied box commits 0, and a stored 255 under a maximum of 9 comes out as 2. Minus steps 0
  // down and stops at -2; plus goes 1000, 2000 and stays, as 3000 exceeds 2500.
  const struct {
    GuiValueType type;
    GuiNumericLimits limits;
    uint64_t stored;
    std::u16string_view keys;
    uint64_t committed;
    std::u16string_view shown;
  } cases[] = {
      {GUI_VALUE_U8, {3, 50, 5, kUnsignedDecimal}, 8, u"\b14", 13, u"13"},
      {GUI_VALUE_U8, {0, 99, 0, kUnsignedDecimal}, 1, u"a 23", 12, u"12"},
      {GUI_VALUE_U8, {0, 9, 1, kUnsignedDecimal}, 7, u"\b", 0, u"0"},
      {GUI_VALUE_U8, {0, 9, 1, kUnsignedDecimal}, 255, u"", 2, u"2"},
      {GUI_VALUE_U8, {0, 0, 1, kUnsignedDecimal}, 0, u"\b0", 0, u"0"},
      {GUI_VALUE_U8, {0, 0xFF, 1, kHexadecimal}, 1, u"Ga", 0x1A, u"1A"},
      {GUI_VALUE_I8, {Signed(-5), 50, 1}, 7, u"\b3", 3, u"3"},
      {GUI_VALUE_I8, {Signed(-100), 5, 1}, Signed(-9), u"9", Signed(-99), u"-99"},
      {GUI_VALUE_I8, {Signed(-2), 5, 1}, 0, u"---", Signed(-2), u"-2"},
      {GUI_VALUE_U16, {0, 2500, 1000, kUnsignedDecimal}, 0, u"+++", 2000, u"2000"},
  };
  for (const auto& [type, limits, stored, keys, committed, shown] : cases) {
    CEditBox* box = MakeBox(type, stored, limits);
    Type(keys);
    // Without auto commit, typing and stepping report nothing before Enter.
    EXPECT_THAT(TakeActivations(), IsEmpty());
    Press(sim::kEnter);
    EXPECT_THAT(TakeActivations(), ElementsAre(committed));
    EXPECT_EQ(box->GetShownText(), shown);
  }
}

TEST_F(EditBoxTest, WithAutoCommitTheFirstKeyReplacesAndLeavingOrAStepCommits) {
  auto* next = MakeInput<CButton>(theme::kButton, column->GetContentView());
  CEditBox* box = MakeBox(GUI_VALUE_U8, 42, GuiNumericLimits{0, 99, 1, kUnsignedDecimal},
                          theme::kEditBox.Set(GUI_PROP_AUTO_COMMIT));
  Type(u"7");
  EXPECT_EQ(box->GetShownText(), u"7");
  Click(900, 700);
  Type(u"+5");
  App().SetFocus(next->GetView());
  // The 7 replaces 42 and is committed by the click elsewhere. Plus steps it to 8 and commits at
  // once; the 5 then replaces the 8 and is committed when the focus leaves.
  EXPECT_THAT(TakeActivations(), ElementsAre(7, 8, 5));
}

TEST_F(EditBoxTest, AStringKeepsToItsLengths) {
  CEditBox* box = MakeBox(GUI_VALUE_TEXT, u"abcd", GuiTextLimits{4, 7});
  // Three characters are fewer than the minimum of 4, so Enter restores the old text and reports
  // nothing. Too long an entry is cut while typing instead: " -xyz" fits only up to the seventh
  // character.
  Type(u"\b\r");
  EXPECT_EQ(box->GetShownText(), u"abcd");
  EXPECT_THAT(TakeActivations(), IsEmpty());

  Type(u" -xyz\r");
  EXPECT_EQ(events.back().value.Text(), u"abcd -x");

  box->SetState(DisplayState::kDisabled);
  events.clear();
  Type(u"\b\r");
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(EditBoxTest, TheEndOfALongTextStaysInSight) {
  CEditBox* box = MakeBox(GUI_VALUE_TEXT, u"", GuiTextLimits{0, 80});
  Type(std::u16string(40, u'W'));
  const CView* text = box->GetContentView();
  // Forty wide letters cannot fit the box, so the text must have shifted left until its right edge
  // meets that of the view.
  EXPECT_EQ(text->GetHandler()->AsTextElement()->GetTextBounds().right, text->GetWidth());
}

TEST_F(EditBoxTest, PlusAndMinusTellAnAutoCommitStringsListenerWhichEndedIt) {
  CEditBox* box =
      MakeBox(GUI_VALUE_TEXT, u"Auto", GuiTextLimits{0, 8}, theme::kEditBox.Set(GUI_PROP_AUTO_COMMIT));
  std::vector<uint64_t> endKeys;
  // The global is read inside the callback, while it still belongs to the event at hand; after
  // typing only the last key's number would be left.
  box->SetEventCallback([&](SetupItemData*, ControlEvent&) { endKeys.push_back(gEditBoxEndKey); });
  Type(u"+-\r");
  EXPECT_THAT(endKeys, ElementsAre(1, 2, 0));
}

TEST_F(EditBoxTest, APasswordIsMaskedFilteredAndFollowedByTheNextField) {
  CEditBox* password = MakeBox(GUI_VALUE_PASSWORD, u"", GuiTextLimits{0, 20});
  CEditBox* next = MakeBox(GUI_VALUE_PASSWORD, u"old", GuiTextLimits{0, 20});
  std::u16string entered;
  password->SetEventCallback([&](SetupItemData*, ControlEvent& event) {
    // The callback can veto a character by overwriting it in the event. The box refuses the space
    // by itself, takes the plus as a plain character and loses the x to the backspace, which
    // leaves "ab+".
    if (event.character == u'#') event.character = kRefusedCharacter;
    if (event.code == CTRL_EVENT_ACTIVATE) entered = event.value.Text();
  });
  Focus(password);
  Type(u"a #b+x\b\r");
  EXPECT_EQ(entered, u"ab+");
  EXPECT_EQ(password->GetShownText(), u"***");
  EXPECT_TRUE(next->focused);

  // The three backspaces empty the old password, yet on losing the focus the box shows three
  // asterisks again. The mask therefore says nothing about the length of the bound text.
  Type(u"\b\b\b");
  Focus(password);
  EXPECT_EQ(next->GetShownText(), u"***");
  EXPECT_EQ(next->GetBoundData().Text(), u"");
}

}  // namespace
}  // namespace zentor
