// The lines of the review before a save and of the log after it: one for each question that the save
// changes, however alike two of them read, and each drawn whole.
#include "base/text.h"
#include "board/form_driver.h"
#include "frontend/change_log.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using enum efi::ScanCode;
using testing::ElementsAre;

ChangeLines LoggedLines() {
  ChangeLines lines = ReadChangeLog();
  if (!lines.empty()) lines.erase(lines.begin());  // the time stamp
  return lines;
}

// Two of one kind of network card: the same forms and prompts, each card with a store of its own. Form
// 0x2761 is one that the board keeps out of the review among its own forms.
class NetworkCard : public board::FormDriver {
 public:
  static constexpr uint16_t kDetailsForm = 0x2761;

  explicit NetworkCard(efi::Guid guid) : guid_(guid) {}

  void PublishForms() {
    board::IfrBuilder ifr({.guid = guid_, .title = u"Network Card", .help = u""});
    const board::VarStore store = ifr.BufferStore(1, guid_, "Card", 2);
    board::QuestionId configured = 0;
    const auto configuredRow = [&] {
      configured =
          ifr.OneOf({u"Configured", u"", store.At(0), 0, configured}, {{u"Disabled", 0}, {u"Enabled", 1}});
    };
    ifr.Form(1, u"Network Card", [&] {
      configuredRow();
      ifr.Goto({u"Details"}, {.formId = kDetailsForm});
    });
    ifr.Form(kDetailsForm, u"Details", [&] {
      configuredRow();  // the same question again
      ifr.OneOf({u"Wake on LAN", u"", store.At(1)}, {{u"Off", 0}, {u"On", 1}});
    });
    ASSERT_EQ(efi::WriteVariable({u"Card", guid_}, efi::kNvBs, Bytes(2)), EFI_SUCCESS);
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }

  Bytes Stored() const { return StoredVariable({u"Card", guid_}).value_or(Bytes()); }

 private:
  efi::Guid guid_;
};

NetworkCard gFirstCard("3C6E1A52-7D24-4B9F-8E03-5A1C2B3D4E01"_guid);
NetworkCard gSecondCard("3C6E1A52-7D24-4B9F-8E03-5A1C2B3D4E02"_guid);

class ReviewLinesTest : public SetupTest {
 protected:
  ReviewLinesTest() { machine.LoadDriver(); }
  ~ReviewLinesTest() override {
    for (NetworkCard* card : {&gFirstCard, &gSecondCard}) IgnoreError(card->Withdraw());
  }

  void ChangeCard() {
    Press(sim::kEnter);
    Choose(u"Configured", u"Enabled");
    Activate(u"Details");
    Choose(u"Wake on LAN", u"On");
    Press({kEscape, kEscape});
  }
};

TEST_F(ReviewLinesTest, TwoCardsOfOneKindGiveALineForEachOfTheirChanges) {
  for (NetworkCard* card : {&gFirstCard, &gSecondCard}) card->PublishForms();
  EnterSetup();
  OpenTab(u"Advanced");
  FocusRow(u"Network Card");
  ChangeCard();
  FocusRow(u"Network Card");
  Press(kDown);
  ChangeCard();

  const ChangeLines expected = {u"Configured [Disabled]->[Enabled]", u"Wake on LAN [Off]->[On]",
                                u"Configured [Disabled]->[Enabled]", u"Wake on LAN [Off]->[On]"};
  EXPECT_EQ(BuildPendingChanges(), expected);
  SaveAndReset();
  EXPECT_EQ(LoggedLines(), expected);
  for (const NetworkCard* card : {&gFirstCard, &gSecondCard}) EXPECT_EQ(card->Stored(), MakeBytes({1, 1}));
}

// A choice between two disks, and a path with no blank in it.
class DiskForms : public board::FormDriver {
 public:
  static constexpr efi::Guid kGuid = "3C6E1A52-7D24-4B9F-8E03-5A1C2B3D4E03"_guid;
  static constexpr size_t kPathLength = 80;

  void PublishForms() {
    board::IfrBuilder ifr({.guid = kGuid, .title = u"Disks", .help = u""});
    const board::VarStore store = ifr.BufferStore(1, kGuid, "Disks", 2 + 2 * (kPathLength + 1));
    ifr.Form(1, u"Disks", [&] {
      ifr.OneOf({u"Boot Option #1", u"", store.At(0)},
                {{u"UEFI: Zentor Virtual SSD (1907MB)", 0}, {u"UEFI: Second Disk (64MB)", 1}});
      ifr.String({u"Loader Path", u"", store.At(2)}, 0, kPathLength);
    });
    ASSERT_EQ(efi::WriteVariable({u"Disks", kGuid}, efi::kNvBs, Bytes(store.size)), EFI_SUCCESS);
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }
};

DiskForms gDiskForms;

// A line breaks at a blank; only a word longer than the line is broken inside.
TEST_F(ReviewLinesTest, ALongLineBreaksBetweenWordsUnlessAWordIsLongerThanTheLine) {
  gDiskForms.PublishForms();
  EnterSetup();
  Open({u"Advanced", u"Disks"});
  Choose(u"Boot Option #1", u"UEFI: Second Disk (64MB)");
  const std::u16string path = u"EFI\\Vendor\\" + std::u16string(DiskForms::kPathLength - 15, u'x') + u".efi";
  Enter(u"Loader Path", path);
  Press(kF10);
  machine.MoveTo(0, 0);
  Settle();
  for (const std::u16string& line : BuildPendingChanges()) {
    const std::optional<ScreenText> shown = FindText(line);
    ASSERT_TRUE(shown) << Narrow(line) << DescribeVisibleTexts();
    EXPECT_FALSE(shown->clipped) << Narrow(line);
  }
  EXPECT_TRUE(MatchesReference("browser/review_wrapping", GuiRect::At(256, 239, 512, 360)));
  IgnoreError(gDiskForms.Withdraw());
}

}  // namespace
}  // namespace zentor
