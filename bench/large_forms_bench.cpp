// How the engine and the search cope with far more questions than a board has.
#include "base/format.h"
#include "bench/measure.h"
#include "board/form_driver.h"
#include "engine/defaults.h"
#include "engine/ifr/table_builder.h"
#include "engine/value_cache.h"
#include "frontend/form_lookup.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

constexpr Guid kLargeFormSetGuid = "B3E1C0DE-5A7F-4C21-9D04-6F2A8E71C935"_guid;
constexpr int kQuestionsPerForm = 100;

void AddQuestion(board::IfrBuilder& ifr, const board::VarStore& store, int number) {
  const board::Question question = {Format(u"Lane %04d tuning", number), u"Help.", store.At(number)};
  switch (number % 3) {
    case 0: ifr.CheckBox(question, true); break;
    case 1: ifr.Numeric(question, {.maximum = 200, .standard = 7}); break;
    default: ifr.OneOf(question, {{u"Auto", 0}, {u"Low", 1, efi::kIfrOptionDefault}, {u"High", 2}}); break;
  }
}

class LargeForms : public SetupTest {
 protected:
  void Publish(int questions) {
    board::IfrBuilder ifr({.guid = kLargeFormSetGuid, .title = u"Lanes", .help = u"Many settings."});
    const board::VarStore store = ifr.BufferStore(1, kLargeFormSetGuid, "Lanes", std::max(questions, 1));
    for (int first = 0; first == 0 || first < questions; first += kQuestionsPerForm) {
      ifr.Form(1 + first / kQuestionsPerForm, u"Lanes", [&] {
        for (int number = first; number < std::min(first + kQuestionsPerForm, questions); ++number)
          AddQuestion(ifr, store, number);
      });
    }
    ASSERT_EQ(driver_.Publish(ifr), EFI_SUCCESS);
  }

  double ParseTime(int questions, int runs) {
    Publish(questions);
    return FastestOf(runs, [] {
      ResetSetupTables();
      EXPECT_EQ(RebuildSetupTables(), EFI_SUCCESS);
      EXPECT_EQ(LoadDefaultCaches(), EFI_SUCCESS);
      FreeVariableSnapshot();
    });
  }

 private:
  board::FormDriver driver_;
};

// Without the time that the board's own forms take, which would flatter the ratio. A round times the three
// sizes one after the other, so that a slower spell of the machine weighs on all of them alike; the figure is
// the median of the rounds' ratios.
TEST_F(LargeForms, ParseAndDefaults) {
  machine.LoadDriver();
  Report("parse_scaling", MedianOf(15, [&](int) {
           const double board = ParseTime(0, 5);
           const double thousand = ParseTime(1000, 5) - board;
           return (ParseTime(10000, 5) - board) / thousand;
         }));
}

// From Enter until the results are on the screen.
TEST_F(LargeForms, Search) {
  machine.InstallBoard();
  Publish(5000);
  EnterSetup();
  // Only the board's own form set is searched.
  for (PageGroupEntry& group : gPageGroupList) {
    if (group.guid == kLargeFormSetGuid) group.guid = kMainFormSetGuid;
  }
  Report("search_time", MedianOf(9, [&](int) {
           Press(efi::ScanCode::kF9);
           Type(u"e 499");
           const double time = MillisecondsOf([&] { machine.Press(sim::kEnter); });
           EXPECT_TRUE(Shows(u"Lane 4990 tuning"));
           Press(efi::ScanCode::kEscape);
           return time;
         }));
}

}  // namespace
}  // namespace zentor
