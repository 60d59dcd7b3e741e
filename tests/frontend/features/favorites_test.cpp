/*
 * Works with the list of favourite settings through the tree map, the My Favorites tab and direct
 * calls, and compares the list in memory with its two variables. Changes to the list stay in
 * memory until a save writes both variables, and a discard takes them back. Tests that need an
 * earlier session run it in InEarlierBoot, so the later EnterSetup starts from what that session
 * stored. The stored list has six bytes for each item, which is how its size gives the number of
 * items.
 */
#include "frontend/favorites.h"

#include "base/byte_writer.h"
#include "frontend/control_rows.h"
#include "frontend/dialogs/exit_commands.h"
#include "frontend/pages/easy_page.h"
#include "gui/application.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using enum efi::ScanCode;
using testing::ElementsAre;

constexpr efi::VariableName kMyFav{u"MyFav", kFrontEndVariableGuid};
// Holds 1 after the list was emptied. UEFI keeps no variable without data, so an emptied list
// would otherwise look like one that was never stored, and the defaults would return.
constexpr efi::VariableName kAllDeleted{u"CheckFavDelAll", kFrontEndVariableGuid};

// The number of items on a board that has no stored list.
constexpr size_t kDefaultCount = 15;
// The start menu's tile that enters setup.
constexpr int kSetupTileX = 110;
constexpr int kSetupTileY = 360;

// A missing variable counts as size 0, so 0 also means that no list has been saved yet.
size_t StoredSize() { return StoredVariable(kMyFav).value_or(Bytes()).size(); }

class FavoritesTest : public SetupTest {
 protected:
  void FocusNodeOf(std::u16string_view text) {
    // Gives up after 40 steps, so a text that is not in the tree fails the check below instead of
    // looping forever.
    for (int step = 0; step < 40 && FocusedTexts().at(0) != text; ++step) Press(kDown);
    ASSERT_EQ(FocusedTexts().at(0), text);
  }
};

TEST_F(FavoritesTest, AnItemFromTheTreeIsEditedOnTheTabAndSaved) {
  EnterSetup();
  const size_t defaults = Favorites().size();
  EXPECT_GT(defaults, 5u);
  Press(kF3);
  Click(u"Advanced");
  FocusNodeOf(u"Onboard Devices");
  Press(kRight);
  FocusNodeOf(u"SMBus Address");
  Press({sim::kEnter, sim::kEnter});
  EXPECT_EQ(Favorites().size(), defaults + 1);
  Hover(u"LAN Controller");
  SaveScreenPicture("features/tree_map");

  Press(kEscape);
  OpenTab(u"My Favorites");
  // The tab edits the same question that the item's own page shows, so the new value has to appear
  // there as well.
  Enter(u"SMBus Address", u"30");
  Open({u"Advanced", u"Onboard Devices"});
  EXPECT_EQ(ValueOf(u"SMBus Address"), u"30");
  // The added item is in memory only; the save below writes the list.
  EXPECT_EQ(StoredSize(), 0u);
  SaveAndReset();
  EXPECT_EQ(StoredSize(), 6 * (defaults + 1));
}

TEST_F(FavoritesTest, DeleteRemovesAFavoriteAndF4GoesToIt) {
  EnterSetup();
  const size_t defaults = Favorites().size();
  // Tab moves the focus from the tree to the list of favourites, where Delete works on the focused
  // item.
  Press({kF3, sim::kTab});
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"Overclock Tuner"));
  Press(kDelete);
  EXPECT_EQ(Favorites().size(), defaults - 1);
  // The focus passes to the item that followed the deleted one.
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"Memory Speed"));

  FocusNodeOf(u"Standby Power Saving");
  Press(kF4);
  EXPECT_TRUE(Shows(u"Onboard Devices"));
  // F4 opens the page on which the setting lives and focuses its row, prompt and value together.
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"Standby Power Saving", u"Disabled"));
}

TEST_F(FavoritesTest, DeleteAllOutlivesARestartUntilTheDefaultsAreRecovered) {
  InEarlierBoot([](Machine& machine) {
    SetupUser user(machine);
    user.EnterSetup();
    user.Press(kF3);
    user.Click(u"Delete All");
    EXPECT_TRUE(DoesNotShow(u"Overclock Tuner"));
    user.Click(u"Exit (ESC)");
    user.SaveAndReset();
  });
  // This flag is what keeps the list empty in the boot that follows.
  EXPECT_EQ(StoredValue<uint8_t>(kAllDeleted), 1);
  EnterSetup();
  EXPECT_TRUE(Favorites().empty());
  Press(kF3);
  Click(u"Recover Default");
  EXPECT_TRUE(Shows(u"Overclock Tuner"));
  EXPECT_EQ(StoredValue<uint8_t>(kAllDeleted), 1) << "written by the save, with the list";
  Click(u"Exit (ESC)");
  SaveAndReset();
  EXPECT_EQ(StoredValue<uint8_t>(kAllDeleted), 0);
  // The recovered defaults are written out as an ordinary list, 6 * 15 = 90 bytes.
  EXPECT_EQ(StoredSize(), 6 * kDefaultCount);
}

TEST_F(FavoritesTest, AListEmptiedItemByItemStaysEmpty) {
  InEarlierBoot([](Machine& machine) {
    SetupUser user(machine);
    user.EnterSetup();
    // Goes over a copy, because RemoveFavorite changes the list that Favorites() refers to.
    for (const MyFavoriteItem& item : std::vector(Favorites().begin(), Favorites().end()))
      RemoveFavorite(item);
    user.SaveAndReset();
  });
  EnterSetup();
  EXPECT_TRUE(Favorites().empty());
}

TEST_F(FavoritesTest, ATreeItemCanAskForItsHelp) {
  EnterSetup();
  const size_t defaults = Favorites().size();
  Press(kF3);
  CControl* node = CGuiApplication::GetInstance().GetFocusedView()->GetControl();
  const std::u16string help = GetRowHelp(*node->GetCallbackContext());
  ASSERT_FALSE(help.empty());
  // With 3 as its argument the activation shows the item's help; the count below proves that it
  // does not add the item.
  node->FireEvent(CTRL_EVENT_ACTIVATE, 3);
  Settle();
  EXPECT_TRUE(Shows(help));
  EXPECT_EQ(Favorites().size(), defaults);
}

TEST_F(FavoritesTest, AStaleItemStaysStoredButIsShownNowhere) {
  // One complete record of three 16-bit numbers, for a setting that this setup does not have.
  const Bytes stale = ByteWriter().U16(3).U16(999).U16(0x2719).Take();
  // The extra byte makes the size 7, which is no multiple of six. The loader of the list has to
  // cope with the incomplete record, and the next save drops it.
  ASSERT_EQ(efi::WriteVariable(kMyFav, efi::kNvBsRt, ByteWriter().Append(stale).U8(7).bytes()), EFI_SUCCESS);
  EnterSetup();
  Press({kF3, sim::kTab});
  // No item can be focused, so Tab lands on the first button.
  EXPECT_THAT(FocusedTexts(), ElementsAre(u"Recover Default"));
  Click(u"Delete All");
  Press(kEscape);
  SaveAndReset();
  // Delete All empties what is shown. The stale record is kept, in case its setting exists again
  // at a later start.
  EXPECT_EQ(StoredVariable(kMyFav), stale);
}

TEST_F(FavoritesTest, TheButtonsUnderTheTreeExpandAndPageIt) {
  EnterSetup();
  Press(kF3);
  Click(u"Advanced");
  // The buttons are clicked by position, in one row at y 645: 250 expands or collapses the whole
  // tree, 200 pages down and 165 pages up.
  const auto clickButton = [&](int x) { machine.Click(x, 645); };
  clickButton(250);
  EXPECT_TRUE(Shows(u"collapse all"));
  EXPECT_TRUE(Shows(u"Security Device Support"));
  clickButton(200);
  EXPECT_TRUE(DoesNotShow(u"CPU Configuration"));
  clickButton(165);
  clickButton(165);
  EXPECT_TRUE(Shows(u"CPU Configuration"));
  clickButton(250);
  EXPECT_TRUE(Shows(u"expand all"));
  EXPECT_TRUE(DoesNotShow(u"Security Device Support"));
}

// A discard that stays in setup takes back the favourites too, so that a later save cannot store them.
TEST_F(FavoritesTest, ADiscardThatStaysInSetupTakesBackTheList) {
  // Both ways out must restore the list, and the trace names the one that failed.
  for (const bool toStartMenu : {false, true}) {
    SCOPED_TRACE(toStartMenu ? "Esc to the start menu" : "Discard Changes");
    InEarlierBoot([toStartMenu](Machine& machine) {
      SetupUser user(machine);
      user.EnterSetup();
      user.Press(kF3);
      user.Click(u"Delete All");
      user.Click(u"Exit (ESC)");
      ASSERT_TRUE(Favorites().empty());
      if (toStartMenu) {
        machine.Call(OnExitHotKey);
        EXPECT_TRUE(Shows(u"Quit without saving?"));
        user.Press(sim::kEnter);
        ASSERT_TRUE(Shows(u"Start"));
        machine.Click(kSetupTileX, kSetupTileY);
        user.Settle();
        // The tile can lead to the easy page first; F7 then goes on to the pages that SaveAndReset
        // is used from.
        if (gEasyPageTree.IsShown()) user.Press(kF7);
      } else {
        user.Open({u"Exit", u"Discard Changes"});
        EXPECT_TRUE(Shows(u"Load Previous Values?"));
        user.Click(u"Ok");
      }
      // The defaults are back within the same session, before anything is saved.
      EXPECT_EQ(Favorites().size(), kDefaultCount);
      user.SaveAndReset();
      EXPECT_EQ(StoredSize(), 6 * kDefaultCount);
      // Written as "not 1" because the flag may be 0 or missing, and both mean that the list was
      // not emptied.
      EXPECT_NE(StoredValue<uint8_t>(kAllDeleted), 1);
    });
  }
}

// The list and the flag that says it was emptied are stored together by a save: leaving without one keeps
// both as they were, and the next start shows what was stored.
enum class Change { kDeleteAll, kRecoverDefaults, kAddOne };

// One case: whether an earlier boot saved an emptied list, the change that is then made and
// discarded, and the number of items expected afterwards.
struct Unsaved {
  const char* name;
  bool afterSavedDeleteAll;
  Change change;
  size_t atNextStart;
};

class UnsavedFavorites : public EngineTest, protected SetupUser, public testing::WithParamInterface<Unsaved> {
 protected:
  // EngineTest is the first base, so its machine exists by the time SetupUser receives it. The
  // drive gives the exit something to boot, which the test waits for.
  UnsavedFavorites() : SetupUser(machine) { AddBootDrive("A"); }

  static void Make(SetupUser& user, Change change) {
    if (change == Change::kAddOne) {
      ASSERT_TRUE(AddFavorite(MyFavoriteItem::Of(Control(u"SMBus Address"))));
      return;
    }
    user.Press(kF3);
    user.Click(change == Change::kDeleteAll ? u"Delete All" : u"Recover Default");
    user.Click(u"Exit (ESC)");
  }
};

TEST_P(UnsavedFavorites, AreAsStoredAtTheNextStart) {
  if (GetParam().afterSavedDeleteAll) {
    InEarlierBoot([](Machine& machine) {
      SetupUser user(machine);
      user.EnterSetup();
      DeleteAllFavorites();
      user.SaveAndReset();
    });
  }
  // Kept as optionals, so that a variable that was missing must still be missing after the
  // discard.
  const std::optional<Bytes> list = StoredVariable(kMyFav);
  const std::optional<uint8_t> allDeleted = StoredValue<uint8_t>(kAllDeleted);
  InEarlierBoot([&](Machine& machine) {
    SetupUser user(machine);
    user.EnterSetup();
    Make(user, GetParam().change);
    user.Open({u"Exit", u"Discard Changes & Exit"});
    EXPECT_TRUE(Shows(u"Quit without saving?"));
    user.Click(u"Ok");
    // A started loader proves that setup was really left.
    EXPECT_TRUE(machine.RunUntil([] { return !LoadersStarted().empty(); }));
    EXPECT_EQ(StoredVariable(kMyFav), list);
    EXPECT_EQ(StoredValue<uint8_t>(kAllDeleted), allDeleted);
  });
  EnterSetup();
  EXPECT_EQ(Favorites().size(), GetParam().atNextStart);
}

// On a new board the discarded deletion leaves the 15 defaults. After a saved deletion, neither
// the discarded addition nor the discarded recovery counts, and the list stays at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnsavedFavorites,
    testing::Values(Unsaved{"DeleteAllOnANewBoard", false, Change::kDeleteAll, kDefaultCount},
                    Unsaved{"AnAddAfterASavedDeleteAll", true, Change::kAddOne, 0},
                    Unsaved{"RecoverAfterASavedDeleteAll", true, Change::kRecoverDefaults, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentor
