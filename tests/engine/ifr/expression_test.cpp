#include "engine/ifr/expression.h"

#include "base/format.h"
#include "base/text.h"
#include "engine/ifr/conditions.h"
#include "engine/save.h"
#include "include/passwords.h"
#include "tests/engine/ifr/form_test.h"

namespace zentor {
namespace {

using board::Expr;
using enum ConditionState;

class ExpressionTest : public FormTest {
 protected:
  Expr Text(const char16_t* text) { return ifr.StringValue(text); }
  ConditionState StateOf(std::u16string_view prompt) const {
    return GetControlConditionState(forms.Control(prompt));
  }

  static std::string Describe(const ControlRecord& control) {
    ExpressionValue value;
    if (const Status status = EvaluateExpression(control, control.condition, value); Failed(status)) {
      return efi::StatusName(status);
    }
    if (value.IsBoolean()) return value.IsTrue() ? "true" : "false";
    if (value.text) return "'" + Narrow(*value.text) + "'";
    return value.IsNumber() ? Format("%x", value.number) : "other";
  }
};

TEST_F(ExpressionTest, Operators) {
  using enum IfrOp;
  constexpr board::QuestionId kFive = 0x100;
  const std::vector<std::pair<Expr, std::string>> cases = {
      {Equals(kFive, 5) && !board::EqualsAny(kFive, {1, 2}), "true"},
      {board::SameValue(kFive, 0x999), "false"},
      {Apply(kQuestionRef2, {Number(kFive)}), "5"},
      {Apply(kQuestionRef2, {Number(0x10000)}), "Not Found"},
      {Apply(kQuestionRef3, {Number(kFive)}), "5"},
      {Apply(kLessThan, {Apply(kOnes), Apply(kOne)}), "false"},
      {Apply(kGreaterThan, {Number(1ull << 63), Number(1)}), "true"},
      {Apply(kEqual, {Text(u"a"), Number(1)}), "Invalid Parameter"},
      {Apply(kLessThan, {Text(u"abc"), Text(u"abd")}), "true"},
      {Apply(kDivide, {Number(10), Number(0x100000002)}), "5"},
      {Apply(kModulo, {Number(10), Number(0x100000000)}), "Invalid Parameter"},
      {Apply(kShiftLeft, {Number(1), Number(68)}), "10"},
      {Apply(kSubtract, {Apply(kDup, {Apply(kVersion)})}), "0"},
      {Apply(kBitwiseNot, {Apply(kZero)}), "ffffffffffffffff"},
      {Apply(kConditional, {Always(), Number(1), Number(2)}), "1"},
      {Number(1) && Always(), "Invalid Parameter"},
      {Apply(kAdd, {Number(1)}), "Access Denied"},
      {Apply(kTrue, {Always()}), "Invalid Parameter"},
      {Apply(kToUint, {Text(u"0x1A")}), "1a"},
      {Apply(kToUint, {Text(u"26")}), "0"},
      {Apply(kToBoolean, {Text(u"true")}), "true"},
      {Apply(kToBoolean, {Text(u"TRUE")}), "other"},
      {Apply(kToString, {Number(255)}, {3}), "'FF'"},
      {Apply(kToString, {Never()}, {0}), "'False'"},
      {Apply(kToUpper, {Apply(kCatenate, {Text(u"ab"), Text(u"cd")})}), "'ABCD'"},
      {Apply(kLength, {Text(u"four")}), "4"},
      {Apply(kMatch, {Text(u"a*[0-9]"), Text(u"Abc7")}), "true"},
      {Apply(kFind, {Text(u"abAB"), Text(u"Ab"), Number(1)}, {1}), "2"},
      {Apply(kFind, {Text(u"abAB"), Text(u"Ab"), Number(0)}, {0}), "ffffffffffffffff"},
      {Apply(kMid, {Text(u"abcdef"), Number(4), Number(9)}), "'ef'"},
      {Apply(kToken, {Text(u"a, b, c"), Text(u", "), Number(1)}), "'b'"},
      {Apply(kToken, {Text(u"a, b"), Text(u", "), Number(2)}), "''"},
      {Apply(kSpan, {Text(u"ab12-"), Text(u"09az"), Number(0)}, {1}), "4"},
      {Apply(kSpan, {Text(u"ab12-"), Text(u"09"), Number(0)}, {0}), "2"},
      {Apply(kAdd, {Number(1), Apply(kRuleRef, {}, {7})}), "b"},
      {Apply(kRuleRef, {}, {8}), "Not Found"},
  };
  forms.Store(0, {5});
  ifr.Form(1, u"Cases", [&] {
    ifr.Rule(7, Apply(kMultiply, {board::ValueOf(kFive), Number(2)}));
    ifr.Rule(8, Apply(kRuleRef, {}, {8}) || Apply(kRuleRef, {}, {8}));
    for (const auto& [expression, expected] : cases) ifr.SuppressIf(expression, [&] { ifr.Info(u"Case"); });
  });
  ifr.Form(2, u"Elsewhere", [&] {
    ifr.Numeric({u"Five", u"", forms.store.At(0), 0, kFive}, {.maximum = 9});
  });
  forms.Open();
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(Describe(*forms.Page(1).controls[i + 2]), cases[i].second) << i;
}

TEST_F(ExpressionTest, NestedConditionsCombineAndClosedOnesDoNotCount) {
  ifr.GrayOutIf(Equals(0x100, 1), [&] {
    ifr.Form(1, u"Inside", [&] {
      ifr.Numeric({u"Switch", u"", forms.store.At(0), 0, 0x100}, {.maximum = 9});
      ifr.SuppressIf(Always(), [&] { ifr.Info(u"Hidden"); });
      ifr.SuppressIf(Always(), [] {});
      ifr.SuppressIf(Never(), [&] { ifr.Info(u"Shown"); });
      ifr.DisableIf(Apply(IfrOp::kAdd), [&] { ifr.Info(u"Broken condition"); });
    });
  });
  ifr.Form(2, u"Outside", [&] {
    ifr.OneOf({u"List", u"", forms.store.At(1), 0, 0,
               [&] {
                 ifr.SuppressIf(Equals(0x100, 1), [&] { ifr.AddOption({u"Sometimes", 2}); });
                 ifr.AddOption({u"Last", 3});
               }},
              {{u"First", 1}});
  });
  forms.Open();
  EXPECT_EQ(StateOf(u"Hidden"), kSuppressed);
  EXPECT_EQ(StateOf(u"Shown"), kNone);
  EXPECT_EQ(StateOf(u"Broken condition"), kNone);
  EXPECT_EQ(GetControlOptions(forms.Control(u"List")).options.size(), 3u);

  Set(u"Switch", 1);
  EXPECT_EQ(StateOf(u"Hidden"), kSuppressed);
  EXPECT_EQ(StateOf(u"Shown"), kGrayedOut);
  EXPECT_EQ(StateOf(u"List"), kNone);
  EXPECT_EQ(GetControlOptions(forms.Control(u"List")).options.size(), 2u);
}

TEST_F(ExpressionTest, AnAccessClassOverridesTheConditions) {
  LoadForm([&] { ifr.SuppressIf(Always(), [&] { Byte(u"Row", 0); }); });
  const std::tuple<AccessClass, AccessLevel, ConditionState> kCases[] = {
      {AccessClass::kAlwaysOpen, ACCESS_LEVEL_USER, kNone},
      {AccessClass::kGrayedForUser, ACCESS_LEVEL_USER, kGrayedOut},
      {AccessClass::kHiddenFromUser, ACCESS_LEVEL_USER, kSuppressed},
      {AccessClass::kHiddenFromUser, ACCESS_LEVEL_ADMIN, kNone},
  };
  for (const auto& [accessClass, level, expected] : kCases) {
    forms.Control(u"Row").accessClass = accessClass;
    gAccessLevel = level;
    EXPECT_EQ(StateOf(u"Row"), expected);
  }
}

TEST_F(ExpressionTest, ChecksSeeTheirOwnQuestionAndStopASave) {
  const Expr self = Apply(IfrOp::kThis);
  LoadForm([&] {
    Byte(u"Low", 0, 0, [&] {
      ifr.InconsistentIf(Apply(IfrOp::kGreaterThan, {self, Number(9)}), u"Too high");
    });
    ifr.String({u"Name", u"", forms.store.At(8), 0, 0,
                [&] {
                  ifr.NoSubmitIf(Apply(IfrOp::kEqual, {self, Text(u"x")}), u"Bad name");
                }},
               0, 4);
  });
  auto& boxes = RecordInfoBoxes();
  EXPECT_FALSE(ShowInconsistencyError(forms.Page(1)) || CheckNoSubmitConditions());

  Set(u"Low", 10);
  Set(u"Name", u'x');
  EXPECT_TRUE(ShowInconsistencyError(forms.Page(1)));
  EXPECT_EQ(SaveChangesNow(), EFI_ABORTED);
  EXPECT_THAT(boxes, ElementsAre(u"Inconsistency error: Too high", u"Submit error: Bad name"));
  EXPECT_TRUE(IsAllZero(forms.Stored()));
}

TEST_F(ExpressionTest, ReadAndWriteRunWheneverTheStateIsAskedFor) {
  const auto access = [](uint8_t offset) { return std::vector<uint8_t>{1, 0, offset, 0, 0}; };
  const auto mapped = [&] {
    ifr.Raw(IfrOp::kRead);
    ifr.Raw(IfrOp::kGet, access(1), [&] {
      ifr.Raw(IfrOp::kMap, {}, [&] {
        for (const uint64_t constant : {1, 10, 2, 20}) ifr.Write(Number(constant));
      });
    });
    const Expr self = Apply(IfrOp::kThis);
    const Expr between =
        Apply(IfrOp::kGreaterThan, {self, Number(15)}) && Apply(IfrOp::kLessThan, {self, Number(25)});
    ifr.Raw(IfrOp::kWrite);
    ifr.Write(Apply(IfrOp::kSet, {between}, access(2)));
  };
  ifr.StandardFormMap(1, u"Map",
                      [&] { Byte(u"Mapped", 0, 0, mapped), Byte(u"Source", 1), Byte(u"Flag", 2); });
  forms.Open();
  // An unmatched key leaves the value as it was.
  for (const auto& [source, value, flag] : {std::tuple{1u, 10u, 0u}, {3u, 10u, 0u}, {2u, 20u, 1u}}) {
    Set(u"Source", source);
    StateOf(u"Mapped");
    EXPECT_EQ(ValueOf(u"Mapped"), value);
    EXPECT_EQ(ValueOf(u"Flag"), flag);
  }
}

}  // namespace
}  // namespace zentor
