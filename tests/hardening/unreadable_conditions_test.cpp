// A condition over a question whose value could not be read has no value either. It takes the safe side:
// what it would hide or grey is hidden or greyed, since what the value allows, such as the access level that
// a form reads from its store, is not known. A check over it holds nothing back.
#include "base/text.h"
#include "engine/ifr/conditions.h"
#include "sim/variables.h"
#include "tests/engine/ifr/form_test.h"

namespace zentor {
namespace {

using enum ConditionState;

constexpr board::QuestionId kSwitch = 0x100, kGate = 0x200;

class UnreadableConditions : public FormTest {
 protected:
  UnreadableConditions() : gate_(ifr.BufferStore(2, ifr.guid(), "Gate", 1)) {
    EXPECT_EQ(efi::WriteVariable({gate_.name, gate_.guid}, efi::kNvBs, BytesFrom({0})), EFI_SUCCESS);
  }

  // The gate, which holds 0, says "user" when it is 1.
  void LoadForms() {
    const board::Expr isUser = Equals(kGate, 1);
    LoadForm([&] {
      ifr.Numeric({u"Gate", u"", gate_.At(0), 0, kGate}, {.maximum = 9});
      ifr.Numeric({u"Switch", u"", forms.store.At(0), 0, kSwitch,
                   [&] { ifr.InconsistentIf(Equals(kGate, 0), u"Gate is open"); }},
                  {.maximum = 9});
      ifr.Rule(7, isUser);
      ifr.SuppressIf(isUser, [&] { ifr.Info(u"Administrator"); });
      ifr.SuppressIf(!isUser, [&] { ifr.Info(u"User"); });
      ifr.GrayOutIf(Equals(kSwitch, 1) || isUser, [&] { Byte(u"Drive Password", 1); });
      ifr.DisableIf(board::EqualsAny(kGate, {1, 2}), [&] { ifr.Info(u"Listed"); });
      ifr.SuppressIf(Apply(IfrOp::kRuleRef, {}, {7}), [&] { ifr.Info(u"By Rule"); });
      ifr.SuppressIf(Apply(IfrOp::kGreaterThan, {board::ValueOf(kGate), Number(0)}),
                     [&] { ifr.Info(u"Counted"); });
      ifr.SuppressIf(Equals(kSwitch, 1), [&] { ifr.Info(u"Unrelated"); });
    });
  }
  ConditionState StateOf(std::u16string_view prompt) const {
    return GetControlConditionState(forms.Control(prompt));
  }

  board::VarStore gate_;
};

TEST_F(UnreadableConditions, TakeTheSafeSide) {
  sim::FailVariableReads([](const efi::VariableName& variable) {
    return variable.name == u"Gate" ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  LoadForms();
  ASSERT_TRUE(IsUnreadableVariable(forms.Control(u"Gate").variable));
  for (const auto* prompt : {u"Administrator", u"User", u"Listed", u"By Rule", u"Counted"})
    EXPECT_EQ(StateOf(prompt), kSuppressed) << Narrow(prompt);
  EXPECT_EQ(StateOf(u"Drive Password"), kGrayedOut);
  EXPECT_EQ(StateOf(u"Unrelated"), kNone);
  EXPECT_EQ(StateOf(u"Switch"), kNone);
  EXPECT_TRUE(RecordInfoBoxes().empty());
  EXPECT_FALSE(ShowInconsistencyError(forms.Page(1)));
}

// The same forms over a gate that reads: the conditions hold as the value says.
TEST_F(UnreadableConditions, OverAValueThatReadsHoldAsItSays) {
  LoadForms();
  for (const auto* prompt : {u"Administrator", u"Drive Password", u"Listed", u"By Rule", u"Counted"})
    EXPECT_EQ(StateOf(prompt), kNone) << Narrow(prompt);
  EXPECT_EQ(StateOf(u"User"), kSuppressed);
  RecordInfoBoxes();
  EXPECT_TRUE(ShowInconsistencyError(forms.Page(1)));
  Set(u"Gate", 1);
  EXPECT_EQ(StateOf(u"Administrator"), kSuppressed);
  EXPECT_EQ(StateOf(u"User"), kNone);
  EXPECT_EQ(StateOf(u"Drive Password"), kGrayedOut);
}

}  // namespace
}  // namespace zentor
