// The boxes that other drivers get from the post manager while the graphical setup runs.
#include "data/string_ids.h"
#include "efi/handles.h"
#include "gui/screen_manager.h"
#include "gui/view.h"
#include "include/protocols/post_manager.h"
#include "sim/drive.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using enum efi::ScanCode;
using testing::ElementsAre;

// A box call blocks until the user answers it, so a test cannot make it and then press keys.
// Converse starts such a call beside the test, checks that it waits, and plays the answer. Calls
// that come back at once, such as those of the progress box, go through machine.Call instead.
class PostManagerBoxesTest : public SetupTest {
 protected:
  PostManagerBoxesTest() {
    EnterSetup();
    postManager = efi::Locate<PostManagerProtocol>();
  }

  // Makes a call that opens a dialog; `answer` must close it, and the page then has its focus back.
  void Converse(std::function<void()> call, const std::function<void()>& answer) {
    const auto focused = FocusedTexts();
    const auto returned = machine.Start(std::move(call));
    Settle();
    // Still false here means that the call is waiting in its dialog; one that came back by itself
    // is caught before the answer is played.
    EXPECT_FALSE(*returned);
    answer();
    ASSERT_TRUE(*returned) << DescribeVisibleTexts();
    EXPECT_EQ(FocusedTexts(), focused);
  }

  int AskBox(MsgBoxType type, const std::function<void()>& answer) {
    // 99 is no button's index, so a call that returns without writing a choice cannot pass for an
    // answer of 0 or 1.
    uint8_t choice = 99;
    Converse(
        [&] { EXPECT_EQ(postManager->ShowInfoBox(u"A title", u"A question?", type, &choice), EFI_SUCCESS); },
        answer);
    EXPECT_TRUE(DoesNotShow(u"A question?"));
    return choice;
  }

  PostManagerProtocol* postManager;
};

TEST_F(PostManagerBoxesTest, TheMessageBoxHasTheButtonsOfItsType) {
  EXPECT_EQ(AskBox(MsgBoxType::kOk,
                   [&] {
                     EXPECT_TRUE(DoesNotShow(u"Cancel"));
                     // Ok is the only button, so Tab has nowhere else to go and the focus stays.
                     Press(sim::kTab);
                     EXPECT_THAT(FocusedTexts(), ElementsAre(u"Ok"));
                     Press(sim::kEnter);
                   }),
            0);
  EXPECT_EQ(AskBox(MsgBoxType::kYesNo,
                   [&] {
                     SaveScreenPicture("dialogs/message_box");
                     Press({kF10, kF3, kF9, kF5});  // no hot key gets past it
                     EXPECT_TRUE(Shows(u"A question?"));
                     Click(u"Yes");
                   }),
            0);
  // Escape answers 1, the index of the second button. In the next box Right and Enter give the
  // same index by moving off the first one.
  EXPECT_EQ(AskBox(MsgBoxType::kYesNo, [&] { Press(kEscape); }), 1);
  EXPECT_EQ(AskBox(MsgBoxType::kOkCancel, [&] { Press({kRight, sim::kEnter}); }), 1);
}

TEST_F(PostManagerBoxesTest, AScreenshotOfABoxDoesNotAnswerIt) {
  sim::AddDrive();
  const auto takeScreenshotAndDecline = [&] {
    // Both Enters belong to the capture. The question must still be open after them, so that the
    // Escape is what answers it with 1.
    Press({kF12, sim::kEnter});
    EXPECT_TRUE(Shows(u"Screen Capture Successfully"));
    Press(sim::kEnter);
    EXPECT_TRUE(Shows(u"A question?"));
    Press(kEscape);
  };
  EXPECT_EQ(AskBox(MsgBoxType::kYesNo, takeScreenshotAndDecline), 1);
}

TEST_F(PostManagerBoxesTest, TheListReportsTheCallersIndexOfTheChosenRow) {
  const auto id = [](StringId text) { return static_cast<uint16_t>(text); };
  // The first item is for its hot key only and the third is not listed either, which leaves
  // items[1] and items[3] as the visible rows. Down and Enter pick the second visible row, and the
  // call must report 3, its index in this array, not 1.
  SelectionListItem items[] = {{.stringId = id(StringId::kWarning), .state = SelectionItemState::kHotKeyOnly},
                               {.stringId = id(StringId::kPrimaryMaster)},
                               {.stringId = 1},
                               {.stringId = id(StringId::kPrimarySlave)}};
  uint16_t selected = 99;
  efi::Status status = EFI_NOT_READY;
  const auto show = [&](uint16_t count) {
    status = postManager->ShowSelectionList(nullptr, id(StringId::kSelectBootDevice),
                                            id(StringId::kBootMenuKeys), items, count, &selected);
  };

  Converse([&] { show(4); },
           [&] {
             EXPECT_THAT(FocusedTexts(), ElementsAre(u"Primary Master", u"Primary Slave"));
             SaveScreenPicture("dialogs/list_popup");
             Press({kDown, sim::kEnter});
           });
  EXPECT_EQ(status, EFI_SUCCESS);
  EXPECT_EQ(selected, 3);

  // Tab takes the focus off the rows, so this Enter chooses none and ends the call as Escape does.
  Converse([&] { show(4); }, [&] { Press({sim::kTab, sim::kEnter}); });
  EXPECT_EQ(status, EFI_UNSUPPORTED);
  Converse([&] { show(4); }, [&] { Press(kEscape); });
  EXPECT_EQ(status, EFI_UNSUPPORTED);
  Converse([&] { show(4); }, [&] { Click(u"Primary Master"); });
  EXPECT_EQ(selected, 1);

  // With nothing to list, the choice made before must not pass for a new one.
  ASSERT_TRUE(machine.Call([&] { show(1); }));
  // A count of 1 covers just the hot key item, so no row is left. The call returns without waiting
  // for an answer, and its message stays on the screen.
  EXPECT_EQ(status, EFI_UNSUPPORTED);
  EXPECT_TRUE(Shows(u"No Valid File Available in the Selected File System"));
}

TEST_F(PostManagerBoxesTest, TheProgressBoxCannotBeDismissedAndStopsAt99) {
  void* box = nullptr;
  const auto report = [&](ProgressBoxMode mode, uint64_t percent, void** handle) {
    efi::Status status = EFI_NOT_READY;
    machine.Call([&] {
      status =
          postManager->ShowProgressBox(mode, u"Working", u"Please wait.", nullptr, percent, handle, nullptr);
    });
    return status;
  };
  EXPECT_EQ(report(ProgressBoxMode::kOpen, 0, &box), EFI_SUCCESS);
  EXPECT_FALSE(CScreenManager::GetInstance().pointerView->GetVisible());
  Press({kEscape, sim::kEnter, kF10});
  EXPECT_EQ(report(ProgressBoxMode::kUpdate, 50, &box), EFI_SUCCESS);
  // An update without a handle is refused and must leave the box at its 50%.
  EXPECT_EQ(report(ProgressBoxMode::kUpdate, 60, nullptr), EFI_UNSUPPORTED);
  EXPECT_TRUE(Shows(u"Progress: 50%"));
  SaveScreenPicture("dialogs/progress_box");

  std::vector<std::u16string> texts;
  // Values from 100 up show as 99%, and each further one adds a dot so that the box still looks
  // alive: none, one, two, three, then none again. 250 is the fourth of them and gives "99%...".
  for (const int percent : {99, 100, 100, 100, 250, 100}) {
    EXPECT_EQ(report(ProgressBoxMode::kUpdate, percent, &box), EFI_SUCCESS);
    texts.push_back(FindText(u"Progress: ").value().text.substr(10));
  }
  EXPECT_THAT(texts, ElementsAre(u"99%", u"99%", u"99%.", u"99%..", u"99%...", u"99%"));

  EXPECT_EQ(report(ProgressBoxMode::kClose, 0, &box), EFI_SUCCESS);
  EXPECT_TRUE(CScreenManager::GetInstance().pointerView->GetVisible());
  // On the page F1 opens the general help and Escape closes it, so neither the box nor the help
  // may be left afterwards.
  Press({kF1, kEscape});
  EXPECT_TRUE(DoesNotShow(u"Working"));
  EXPECT_TRUE(DoesNotShow(u"F12: Print Screen"));
}

}  // namespace
}  // namespace zentor
