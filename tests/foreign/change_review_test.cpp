// The review before a save and the log after it: every value that the save writes, whoever's form it is on.
#include "base/byte_reader.h"
#include "engine/question_values.h"
#include "frontend/change_log.h"
#include "frontend/favorites.h"
#include "tests/platform/boot/boot_test.h"
#include "tests/support/setup_test.h"
#include "tests/support/test_forms.h"

namespace zentor {
namespace {

using enum efi::ScanCode;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

ChangeLines LoggedLines() {
  ChangeLines lines = ReadChangeLog();
  if (!lines.empty()) lines.erase(lines.begin());  // the time stamp
  return lines;
}

class ChangeReviewTest : public SetupTest {
 protected:
  ChangeReviewTest() {
    machine.LoadDriver();
    forms.ifr.Form(1, u"Test Forms", [&] {
      forms.ifr.OneOf({u"Mode", u"", forms.store.At(0)}, {{u"Off", 0}, {u"On", 1}});
      forms.ifr.String({u"Label", u"", forms.store.At(2)}, 0, 10);
      forms.ifr.OrderedList({u"Order", u"", forms.store.At(30)}, {{u"One", 1}, {u"Two", 2}, {u"Three", 3}});
      forms.ifr.Password({u"Secret", u"", forms.store.At(40)}, 0, 8);
      forms.ifr.Numeric({u"Scratch"}, {.maximum = 9});
    });
    forms.Store(30, {1, 2, 3});
    forms.Store(40, {'o', 0, 'l', 0, 'd', 0});
  }

  TestForms forms;
};

TEST_F(ChangeReviewTest, AnotherDriversValuesAreListedAsTheirPageShowsThemAndLogged) {
  EXPECT_EQ(forms.Publish(forms.ifr), EFI_SUCCESS);
  EnterSetup();
  Open({u"Advanced", u"Test Forms"});
  Choose(u"Mode", u"On");
  Enter(u"Label", u"Rack 4");
  // A password is listed only as changed, and a question without a store not at all.
  ASSERT_EQ(SetControlValue(forms.Control(u"Order"), std::array{std::byte{3}, std::byte{1}, std::byte{2}}),
            EFI_SUCCESS);
  ASSERT_EQ(SetControlValue(forms.Control(u"Secret"), ByteSpan(std::as_bytes(std::span(u"hush", 4)))),
            EFI_SUCCESS);
  ASSERT_EQ(SetControlNumber(forms.Control(u"Scratch"), 7), EFI_SUCCESS);

  const ChangeLines expected = {u"Mode [Off]->[On]", u"Label []->[Rack 4]",
                                u"Order [One, Two, Three]->[Three, One, Two]",
                                u"Secret [Installed]->[Changed]"};
  EXPECT_THAT(BuildPendingChanges(),
              UnorderedElementsAre(expected[0], expected[1], expected[2], expected[3]));
  Press(kF10);
  for (const std::u16string& line : expected) EXPECT_TRUE(Shows(line));
  Press(sim::kEnter);
  EXPECT_EQ(forms.Stored()[0], std::byte{1});
  EXPECT_THAT(LoggedLines(), UnorderedElementsAre(expected[0], expected[1], expected[2], expected[3]));
}

TEST_F(ChangeReviewTest, AFormSetThatCameDuringSetupIsComparedWithItsStoreAndOneThatLeftIsNotListed) {
  EnterSetup();
  forms.Store(2, {'A', 0});
  ASSERT_EQ(forms.Publish(forms.ifr), EFI_SUCCESS);
  Settle();
  Open({u"Advanced", u"Test Forms"});
  EXPECT_EQ(ValueOf(u"Label"), u"A");
  EXPECT_THAT(BuildPendingChanges(), IsEmpty());
  Choose(u"Mode", u"On");
  EXPECT_THAT(BuildPendingChanges(), ElementsAre(u"Mode [Off]->[On]"));

  // Without its driver the value has nowhere to go.
  ASSERT_EQ(forms.Withdraw(), EFI_SUCCESS);
  Settle();
  EXPECT_THAT(BuildPendingChanges(), IsEmpty());
  Press(kF10);
  EXPECT_TRUE(Shows(u"You have not made any changes to the BIOS settings."));
}

TEST_F(ChangeReviewTest, BootPrioritiesAreListedByTheirOptionsNames) {
  PutBootOption(1, Nowhere());
  PutBootOption(2, Nowhere());
  EnterSetup();
  OpenTab(u"Boot");
  Choose(u"Boot Option #1", u"Option 2");
  const ChangeLines expected = {u"Boot Option #1 [Option 1]->[Option 2]",
                                u"Boot Option #2 [Option 2]->[Option 1]"};
  EXPECT_EQ(BuildPendingChanges(), expected);
  SaveAndReset();
  EXPECT_EQ(LoggedLines(), expected);
  EXPECT_THAT(ReadBootOrder(), ElementsAre(2, 1));
}

}  // namespace
}  // namespace zentor
