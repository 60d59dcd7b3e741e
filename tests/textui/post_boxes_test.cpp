// The text-mode boxes, called through the post manager as another driver would.
#include <algorithm>

#include "base/format.h"
#include "data/string_ids.h"
#include "efi/event.h"
#include "engine/hii_strings.h"
#include "tests/support/post_test.h"

namespace zentor {
namespace {

using enum efi::ScanCode;
using sim::kEnter;

// These tests open the boxes of gPostManager on a simulated machine, strike keys and then compare
// the status, the out parameters and the text and colours left on the screen. A box that waits for
// keys is started inside the machine through Open, which leaves it running, so the test can press
// keys and look at the screen between them. Calls that return without waiting are made directly.
// The fixture's members hold what a box reads and writes after the helper that opened it has
// returned.
constexpr uint8_t kHighlighted = 0x0F;
constexpr char16_t kLongMessage[] = u"This message of sixty columns does not fit in a single line.";

class BoxTest : public PostTest {
 protected:
  void SetUp() override { StartPost(); }

  // Runs a box until it waits for a key; `result` is set when it has ended.
  void Open(std::function<Status()> box) {
    // An empty result means that the box still waits. Without the reset, the status of an earlier
    // box in the same test would pass for this one's.
    result.reset();
    // The box is captured by value, because the machine goes on calling it after Open has
    // returned.
    machine.Start([this, box] { result = box(); });
    machine.RunFor(efi::Milliseconds(200));
  }

  void OpenMessage(MsgBoxType type, uint16_t style = 0, std::vector<uint16_t> ids = {},
                   std::vector<BoxHotKey> keys = {}, const char16_t* message = kLongMessage) {
    // Cleared so that a box which reports no button cannot pass with the number left by the one
    // before.
    button = kNoSelection;
    // The ids and keys are copied into the closure, which keeps their data() pointers valid while
    // the box waits. The message is copied as a pointer only, so the caller's text must outlive
    // the box.
    Open([=, this] {
      return gPostManager.ShowMessageBox(u"Title", message, u"footer", style, type, ids.data(), ids.size(),
                                         keys.data(), keys.size(), &button, &key);
    });
  }

  void OpenList(uint16_t initial = 0) {
    // Without this status the list is refused: ALongListScrollsAndSkipsWhatCannotBeChosen gets
    // EFI_NOT_READY before its first OpenList.
    gPostStatus = PostStatus::kBootListsBuilt;
    selected = initial;
    // The items are not copied: the list works on the member itself, so tests can see what it or a
    // callback changed there.
    Open([this] {
      return gPostManager.ShowSelectionList(nullptr, Id(u"Pick"), Id(u"help one\r\nhelp two"), items.data(),
                                            items.size(), &selected);
    });
  }

  static uint16_t Id(std::u16string_view text) { return AddHiiStringAllLanguages(gEngineHiiHandle, text); }

  // Counts the filled cells of a progress bar, which lies on the row below the percentage. A "%"
  // must be on the screen, as the result of Find is used unchecked.
  static long Blocks() {
    const std::u16string row = sim::TextRow(Find(u"%")->row + 1);
    return std::count(row.begin(), row.end(), u'█');
  }

  // Comparing an empty optional with a status fails, so EXPECT_EQ(result, ...) also proves that
  // the box has ended.
  std::optional<Status> result;
  uint8_t button = kNoSelection;
  BoxHotKey key{};
  std::vector<SelectionListItem> items;
  uint16_t selected = 0;
};

TEST_F(BoxTest, AYesNoBoxWrapsItsMessageAndReportsTheButton) {
  OpenMessage(MsgBoxType::kYesNo);
  // The inner width of 43 is that of the first message line with its trailing blank. The second
  // line is centred in it.
  const char16_t* expected[] = {
      u"┌────────────────── Title ──────────────────┐", u"│                                           │",
      u"│This message of sixty columns does not fit │", u"│             in a single line.             │",
      u"│                                           │", u"├───────────────────────────────────────────┤",
      u"│            Yes            No              │", u"└───────────────────────────────────────────┘"};
  // With its borders the box is 45 columns wide. Centred on 100 columns that leaves 55, of which
  // 27 go to the left.
  for (size_t i = 0; i < std::size(expected); ++i)
    EXPECT_EQ(Find(expected[i])->column, 27u) << sim::ScreenText();
  EXPECT_EQ(AttributeOf(u"Yes"), kHighlighted);
  EXPECT_EQ(AttributeOf(u"No"), 0x1F);
  machine.Press(kEnter);
  EXPECT_EQ(result, EFI_SUCCESS);
  EXPECT_EQ(button, 0);

  OpenMessage(MsgBoxType::kYesNo);
  // The second Right has nowhere to go: the focus stays on No, button 1, and does not wrap round
  // to Yes, button 0.
  machine.Press({kRight, kRight, kEnter});
  EXPECT_EQ(button, 1);

  OpenMessage(MsgBoxType::kOk);
  // Escape reports 1 here, which differs from the 0 of the only button, so the caller can tell the
  // two apart.
  machine.Press(kEscape);
  EXPECT_EQ(button, 1);
}

// Keys struck before a box appeared were meant for something else; a list's keys alike.
TEST_F(BoxTest, ABoxTakesOnlyTheKeysStruckAfterItAppeared) {
  // Had the box taken this Enter, it would have ended at once with button 0.
  sim::QueueKey(kEnter);
  OpenMessage(MsgBoxType::kYesNo);
  EXPECT_FALSE(result);
  machine.Press({kRight, kEnter});
  EXPECT_EQ(button, 1);

  items = {{.stringId = Id(u"First")}, {.stringId = Id(u"Second")}};
  // Taken by the list, these two keys would have chosen Second. The single Enter pressed later
  // chooses entry 0 instead.
  sim::QueueKey(kDown);
  sim::QueueKey(kEnter);
  OpenList();
  EXPECT_FALSE(result);
  machine.Press(kEnter);
  EXPECT_EQ(selected, 0);
}

TEST_F(BoxTest, CustomButtonsNumberOneToFour) {
  // Five buttons are one too many. The box ends at once, without waiting for a key.
  OpenMessage(MsgBoxType::kCustom, 0, std::vector<uint16_t>(5, Id(u"A")));
  EXPECT_EQ(result, EFI_UNSUPPORTED);
  const uint16_t id = Id(u"A");
  EXPECT_EQ(gPostManager.ShowMessageBox(u"", u"", nullptr, 0, MsgBoxType::kCustom, &id, 0, nullptr, 0,
                                        &button, &key),
            EFI_INVALID_PARAMETER);
  // ShowInfoBox has no parameter for button ids, so custom buttons cannot be given to it at all.
  EXPECT_EQ(gPostManager.ShowInfoBox(u"", u"", MsgBoxType::kCustom, &button), EFI_INVALID_PARAMETER);

  OpenMessage(MsgBoxType::kCustom, kMsgBoxStyleError, {Id(u"Retry"), Id(u"Skip"), Id(u"Stop everything")});
  // The blank after "every" shows that the label was cut to ten characters. The error style gives
  // the box another background than the usual one.
  EXPECT_EQ(AttributeOf(u"Stop every "), 0x4F);
  // The focus goes 0, 1, 2, stays at 2 and comes back to 1. If it wrapped round, the keys would
  // end on button 2.
  machine.Press({kRight, kRight, kRight, kLeft, kEnter});
  EXPECT_EQ(button, 1);
}

TEST_F(BoxTest, ABoxWithoutButtonsEndsAtItsHotKeyOrElseAtAnyKey) {
  OpenMessage(MsgBoxType::kNone, 0, {}, {{.scanCode = uint16_t(kF1)}});
  // The footer is drawn into the bottom border here, while the Yes/No box with the same footer
  // text has a plain one.
  EXPECT_TRUE(Find(u"─ footer ─"));
  machine.Press({u'x', kEnter, kEscape});
  machine.RunFor(efi::Seconds(2));
  EXPECT_FALSE(result) << "neither other keys nor ticks count";
  machine.Press(kF1);
  EXPECT_EQ(result, EFI_SUCCESS);
  EXPECT_EQ(key.scanCode, uint16_t(kF1));
  EXPECT_EQ(button, kNoSelection);

  // Up has scan code 1, the lowest there is, so a tick that was taken for a scan code of 1 would
  // end this box.
  OpenMessage(MsgBoxType::kNone, 0, {}, {{.scanCode = uint16_t(kUp)}});
  machine.RunFor(efi::Seconds(1));
  EXPECT_FALSE(result) << "one tick is not the Up key";
  machine.Press(kUp);

  OpenMessage(MsgBoxType::kNone);
  machine.Press(u'x');
  EXPECT_EQ(result, EFI_SUCCESS);
}

TEST_F(BoxTest, TheSameBoxShowsAgainAfterTheScreenWasCleared) {
  // The second round draws the same text in the same place. If the box skipped output that it
  // believed to be on the screen already, the text would be missing after the clear.
  for (int time = 0; time < 2; ++time) {
    OpenMessage(MsgBoxType::kOk, kMsgBoxClearScreen);
    EXPECT_TRUE(Find(u"in a single line."));
    machine.Press(kEnter);
  }
}

TEST_F(BoxTest, AnOverlongMessageKeepsItsButtonOnTheScreen) {
  // Even at the full width of 100 columns this text would need 30 rows, which leaves no room for
  // borders, title and button on 31. It must be a local, as the box keeps only a pointer to it.
  const std::u16string message(3000, u'x');
  OpenMessage(MsgBoxType::kOk, 0, {}, {}, message.c_str());
  EXPECT_TRUE(Find(u" Title ") && Find(u"Ok")) << sim::ScreenText();
  machine.Press(kEnter);
}

TEST_F(BoxTest, BoxesWorkAtARaisedPriority) {
  // The guard lives as long as the call, so the box waits for its keys at TPL_CALLBACK, where UEFI
  // does not allow WaitForEvent.
  Open([this] {
    const efi::TplGuard raised(TPL_CALLBACK);
    return gPostManager.ShowInfoBox(u"Title", u"Raised", MsgBoxType::kOkCancel, &button);
  });
  machine.Press({kRight, kEnter});
  EXPECT_EQ(button, 1);
}

TEST_F(BoxTest, AProgressBoxGrowsAndReportsOnlyKeys) {
  gPostStatus = PostStatus::kGraphicalSetup;
  void* box = nullptr;
  const auto update = [&](size_t percent, const char16_t* message = nullptr) {
    machine.Call([&] {
      result = gPostManager.ShowProgressBox(ProgressBoxMode::kUpdate, nullptr, message, nullptr, percent,
                                            &box, &key);
    });
  };
  // No box has been opened yet and the handle is still null, so an update is refused.
  update(1);
  EXPECT_EQ(result, EFI_UNSUPPORTED);
  // The footer's string is destroyed at the end of this statement. The next update passes no
  // footer and still finds it on the screen, so the box must hold a copy.
  EXPECT_EQ(
      gPostManager.ShowProgressBox(ProgressBoxMode::kOpen, u"Copy", u"Please wait, this takes a bit.",
                                   std::u16string(u"a text that dies at once").c_str(), 0, &box, nullptr),
      EFI_SUCCESS);
  EXPECT_EQ(Blocks(), 0);
  update(37, u"Nearly there");
  EXPECT_TRUE(Find(u"─37%─") && Find(u"Nearly there") && Find(u" a text that dies at once "))
      << sim::ScreenText();
  EXPECT_EQ(Blocks(), 10);
  EXPECT_EQ(key, BoxHotKey{});
  // An update does not wait for a key: it hands over one that is queued, or an empty BoxHotKey as
  // above.
  sim::QueueKey(kEscape);
  update(100);
  EXPECT_EQ(Blocks(), 32);
  EXPECT_EQ(key.scanCode, uint16_t(kEscape));
  EXPECT_EQ(
      gPostManager.ShowProgressBox(ProgressBoxMode::kClose, nullptr, nullptr, nullptr, 0, &box, nullptr),
      EFI_SUCCESS);
  EXPECT_FALSE(Find(u"Copy"));
}

TEST_F(BoxTest, ATimedBoxGoesByItselfOrWhenItIsReplaced) {
  gPostStatus = PostStatus::kGraphicalSetup;
  efi::EventHandle timer = nullptr;
  EXPECT_EQ(gPostManager.ShowTimedMessageBox(u"Note", u"A first and wider box", 1, &timer), EFI_SUCCESS);
  // The same handle is passed again, so this box takes the place of the first. After two seconds
  // the first box's time of one second is over and must not have removed the second box.
  EXPECT_EQ(gPostManager.ShowTimedMessageBox(u"Note", u"Second", 3, &timer), EFI_SUCCESS);
  machine.RunFor(efi::Seconds(2));
  // The first box was wider, so its text would stick out at the side if it had not been erased.
  EXPECT_TRUE(Find(u"Second") && !Find(u"A fir"));
  machine.RunFor(efi::Seconds(2));
  EXPECT_FALSE(Find(u"Note"));
  // Zero seconds means no time limit, and the handle may then be null.
  EXPECT_EQ(gPostManager.ShowTimedMessageBox(u"Note", u"Stays", 0, nullptr), EFI_SUCCESS);
  machine.RunFor(efi::Seconds(30));
  EXPECT_TRUE(Find(u"Stays"));
}

TEST_F(BoxTest, ALongListScrollsAndSkipsWhatCannotBeChosen) {
  for (int i = 0; i < 26; ++i) items.push_back({.stringId = Id(Format(u"item %02d", i))});
  items[1].stringId = kSeparatorItemId;
  items[2].state = items[25].state = SelectionItemState::kNotSelectable;
  items[3].stringId = kHiddenItemId;
  EXPECT_EQ(gPostManager.ShowSelectionList(nullptr, 0, 0, items.data(), 26, &selected), EFI_NOT_READY);

  OpenList();
  EXPECT_TRUE(Find(u"Pick") && Find(u"help two") && Find(u"▲") && Find(u"▼") && !Find(u"item 24"))
      << sim::ScreenText();
  EXPECT_EQ(AttributeOf(u"item 02"), 0x17);
  // The list writes to the caller's array: a hidden entry comes back as one that only a hot key
  // can reach.
  EXPECT_EQ(items[3].state, SelectionItemState::kHotKeyOnly);
  // Up from item 00 wraps to the end and passes over item 25, which cannot be chosen.
  machine.Press(kUp);
  EXPECT_EQ(AttributeOf(u"item 24"), kHighlighted);
  // The first Down wraps from 24 to 0, the second passes over the separator, the unselectable item
  // 2 and the hidden item 3, and so lands on 4.
  machine.Press({kDown, kDown, kEnter});
  EXPECT_EQ(result, EFI_SUCCESS);
  EXPECT_EQ(selected, 4);
  EXPECT_FALSE(Find(u"Pick"));

  // Entry 2 cannot be chosen, so the focus starts on item 00 instead.
  OpenList(2);
  EXPECT_EQ(AttributeOf(u"item 00"), kHighlighted);
  machine.Press(kEscape);
  EXPECT_EQ(result, EFI_ABORTED);

  items = {{.stringId = kHiddenItemId}};
  OpenList();
  EXPECT_EQ(result, EFI_UNSUPPORTED);
}

TEST_F(BoxTest, AListObeysHotKeysAndShowsWhatACallbackChanged) {
  // The callback gets its entry through the context and replaces it whole, so the callback pointer
  // in it is cleared too.
  const SelectionItemCallback finish = [](void* item, PopupListBox*, uint16_t*, ActionData*) EFIAPI {
    *static_cast<SelectionListItem*>(item) = {.stringId = Id(u"Done, and a good deal longer"),
                                              .state = SelectionItemState::kNotSelectable};
    return EFI_SUCCESS;
  };
  items = {{.hotKey = {.scanCode = uint16_t(kF10)}, .state = SelectionItemState::kExitKey},
           {.stringId = Id(u"Run"), .callback = finish},
           {.stringId = Id(u"Other")},
           {.hotKey = {.character = u'h'}, .state = SelectionItemState::kHotKeyOnly}};
  // Set only once the vector is filled, since growing it would leave the pointer dangling.
  items[1].context = &items[1];
  OpenList(1);
  // Enter runs the callback and the list stays open. Escape does not close it either, unlike in
  // the list without an exit key; here F10 does that, with the same EFI_ABORTED.
  machine.Press({kEnter, kEscape});
  EXPECT_FALSE(result);
  EXPECT_EQ(AttributeOf(u"Done, and a good deal longer"), 0x17);
  EXPECT_EQ(AttributeOf(u"Other"), kHighlighted);
  machine.Press(kF10);
  EXPECT_EQ(result, EFI_ABORTED);

  OpenList(2);
  // The entry never shows a row of its own to focus, yet its key chooses it and its index is
  // reported.
  machine.Press(u'h');
  EXPECT_EQ(result, EFI_SUCCESS);
  EXPECT_EQ(selected, 3);
}

TEST_F(BoxTest, TextEntryFiltersMasksAndCopiesBack) {
  char16_t pin[4] = u"", secret[9] = u"", word[9] = u"ab";
  TextEntryItem fields[] = {{Id(u"PIN"), 3, TextEntryKind::kDigits, false, pin},
                            {Id(u"Password"), 8, TextEntryKind::kAny, true, secret},
                            {Id(u"Word"), 8, TextEntryKind::kFiltered, false, word}};
  // Refuses a character that the third field already contains. It captures nothing, so that it
  // converts to a plain function pointer.
  const TextEntryFilter noRepeats = [](uint16_t field, char16_t character, const char16_t* text)
                                        EFIAPI -> uint8_t {
    return field == 2 && std::u16string_view(text).find(character) == std::u16string_view::npos;
  };
  const auto box = [&] {
    return gPostManager.ShowTextEntryBox(gEngineHiiHandle, Id(u"Log in"), fields, 3, noRepeats);
  };
  Open(box);
  // The digits field drops "a" and ".". In the last field, which starts with "ab", the filter
  // refuses the second "a", then "c" is typed and erased again and "d" stays, giving "abd".
  machine.Type(u"1a.2\rpw\rac\bd");
  EXPECT_TRUE(Find(u"PIN  [12 ]") && Find(u"Password  [**      ]") && Find(u"Word  [abd     ]"))
      << sim::ScreenText();
  machine.Press(kEnter);
  EXPECT_EQ(result, EFI_SUCCESS);
  EXPECT_EQ(Format(u"%s/%s/%s", pin, secret, word), u"12/pw/abd");
  EXPECT_FALSE(Find(u"Log in"));

  Open(box);
  // The field already holds "12" and takes three characters, so only the 3 fits.
  machine.Type(u"345");
  EXPECT_TRUE(Find(u"[123]"));
  machine.Press(kEscape);
  EXPECT_EQ(result, EFI_ABORTED);
  // Escape drops what was typed: the caller's buffer is written only when the box is confirmed.
  EXPECT_EQ(std::u16string(pin), u"12");

  fields[0].maxLength = 0;
  EXPECT_EQ(box(), EFI_INVALID_PARAMETER);
  fields[0].maxLength = 3;
  // A label of 90 characters leaves too little room for the box on the screen.
  fields[0].labelId = Id(std::u16string(90, u'x'));
  EXPECT_EQ(box(), EFI_UNSUPPORTED);
}

// Keys that come faster than the box is drawn all count, a double letter too; a held key's repeats do not.
TEST_F(BoxTest, TextTypedAheadOfTheScreenIsTakenWhole) {
  char16_t word[9] = u"";
  TextEntryItem field = {Id(u"Word"), 8, TextEntryKind::kAny, false, word};
  Open([&] { return gPostManager.ShowTextEntryBox(gEngineHiiHandle, Id(u"Log in"), &field, 1, nullptr); });
  // Eight characters fill the field exactly, and the carriage return behind them ends the box.
  for (const char16_t key : std::u16string_view(u"too open\r")) sim::QueueKey(key);
  machine.RunFor(efi::Seconds(1));
  EXPECT_EQ(result, EFI_SUCCESS);
  EXPECT_EQ(std::u16string(word), u"too open");
}

}  // namespace
}  // namespace zentor
