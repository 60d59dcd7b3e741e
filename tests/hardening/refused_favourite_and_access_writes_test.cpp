// Writes of the access level and of My Favorite that the store refuses: afterwards what is stored, and what
// the forms and the next start show, is what the user was told, and a user is never taken for an
// administrator.
#include "engine/ifr/conditions.h"
#include "frontend/favorites.h"
#include "frontend/pages/easy_page.h"
#include "include/hdd_security.h"
#include "include/passwords.h"
#include "sim/variables.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::ScanCode;

// Tells whether a retry helps: after kOnce a second call of the same kind succeeds, while kForGood
// holds until the hook is replaced or removed.
enum class Failure { kOnce, kForGood };

// Refuses the deletions or the writes of one variable, the first only or all of them.
void Refuse(const efi::VariableName& variable, bool deletions, bool writes, Failure failure) {
  struct Judge {
    std::u16string name;
    efi::Guid vendor;
    bool deletions, writes;
    Failure failure;
    int refusedDeletions = 0, refusedWrites = 0;
  };
  // Static because the hook captures nothing and still runs after Refuse has returned. Each call
  // of Refuse assigns a whole new Judge, which also sets both counts back to zero.
  static Judge judge;
  judge = {std::u16string(variable.name), variable.vendor, deletions, writes, failure};
  sim::OnVariableChange([](const efi::VariableName& changed, bool deletion) {
    if (changed.name != judge.name || changed.vendor != judge.vendor) return EFI_SUCCESS;
    if (!(deletion ? judge.deletions : judge.writes)) return EFI_SUCCESS;
    // Deletions and writes are counted apart. With both refused and kOnce, the first deletion and
    // the first write each fail, and the second of either kind goes through.
    int& refused = deletion ? judge.refusedDeletions : judge.refusedWrites;
    if (judge.failure == Failure::kOnce && refused > 0) return EFI_SUCCESS;
    ++refused;
    return EFI_DEVICE_ERROR;
  });
}

// The access level.

enum class Refused { kDelete, kWrite, kBoth };

// One login: the level whose password is typed, and which calls on the stored access level fail,
// once or for good. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct Login {
  const char* name;
  AccessLevel level;
  Refused refused;
  Failure failure;
};

class PasswordsSet : public EngineTest, protected SetupUser {
 protected:
  // EngineTest is the first base, so it is complete before SetupUser is given the machine.
  // Swapping the two bases would break that order.
  PasswordsSet() : SetupUser(machine) {
    AddBootDrive("A");
    StoreEngineSetup(u"user", u"admin");
  }
};

class RefusedAccessLevel : public PasswordsSet, public testing::WithParamInterface<Login> {
 protected:
  static bool IsUser() { return GetParam().level == ACCESS_LEVEL_USER; }
};

// A lasting variable that the operating system left says the other level, so that a store that keeps it
// would be believed; the store refuses what the row says.
TEST_P(RefusedAccessLevel, IsWhatTheFormsShow) {
  const Login& login = GetParam();
  // The byte is 1 for the user and 0 for the administrator, so a user login starts with 0 stored
  // and an administrator login with 1. This must come before Refuse, or planting the value could
  // itself be refused.
  Store(variables::kSystemAccess, MakeBytes({!IsUser()}));
  // Each condition excludes the opposite case, so kBoth makes both true: kDelete gives deletions
  // only, kWrite gives writes only.
  Refuse(variables::kSystemAccess, login.refused != Refused::kWrite, login.refused != Refused::kDelete,
         login.failure);
  machine.PowerOn();
  machine.Press(ScanCode::kDelete);
  ASSERT_TRUE(ConsoleShows("Enter Password"));
  Type(IsUser() ? u"user\r" : u"admin\r");
  WaitForSetup();
  ASSERT_EQ(gAccessLevel, login.level);

  // The tabs are needed next, so if setup opened on the easy page, F7 leaves it first.
  if (gEasyPageTree.IsShown()) Press(ScanCode::kF7);
  OpenTab(u"Main");
  EXPECT_EQ(ValueOf(u"Access Level"), IsUser() ? u"User" : u"Administrator");
  // The text on the Main tab only tells the level. This control shows what the level permits: it
  // is grayed out for the user and open to the administrator, so a wrong level would show here as
  // a granted right.
  LoadHddSecurityPage(0);
  EXPECT_EQ(GetControlConditionState(Control(u"Set User Password")),
            IsUser() ? ConditionState::kGrayedOut : ConditionState::kNone);

  // Only a single refusal can be overcome, so only then must the store hold the right level. The
  // attributes must be boot service access alone: a variable that is still non-volatile would be
  // the one left by the operating system. UEFI does not let a write change the attributes of an
  // existing variable, which is why a deletion is involved at all.
  if (login.failure == Failure::kOnce) {
    sim::OnVariableChange(nullptr);
    uint32_t attributes = 0;
    EXPECT_EQ(StoredVariable(variables::kSystemAccess, &attributes), MakeBytes({IsUser()}));
    EXPECT_EQ(attributes, efi::kBootServiceAccess);
  }
}

// The user level is tried with all six combinations. The administrator has each refusal once, but
// for good only the one of both calls.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedAccessLevel,
    testing::Values(Login{"UserDeleteOnce", ACCESS_LEVEL_USER, Refused::kDelete, Failure::kOnce},
                    Login{"UserWriteOnce", ACCESS_LEVEL_USER, Refused::kWrite, Failure::kOnce},
                    Login{"UserBothOnce", ACCESS_LEVEL_USER, Refused::kBoth, Failure::kOnce},
                    Login{"UserDeleteForGood", ACCESS_LEVEL_USER, Refused::kDelete, Failure::kForGood},
                    Login{"UserWriteForGood", ACCESS_LEVEL_USER, Refused::kWrite, Failure::kForGood},
                    Login{"UserBothForGood", ACCESS_LEVEL_USER, Refused::kBoth, Failure::kForGood},
                    Login{"AdminDeleteOnce", ACCESS_LEVEL_ADMIN, Refused::kDelete, Failure::kOnce},
                    Login{"AdminWriteOnce", ACCESS_LEVEL_ADMIN, Refused::kWrite, Failure::kOnce},
                    Login{"AdminBothOnce", ACCESS_LEVEL_ADMIN, Refused::kBoth, Failure::kOnce},
                    Login{"AdminBothForGood", ACCESS_LEVEL_ADMIN, Refused::kBoth, Failure::kForGood}),
    [](const auto& info) { return std::string(info.param.name); });

// The defaults and a save go by the level that setup holds too, whatever the store held before the login.
TEST_F(PasswordsSet, TheUsersLevelOutlivesTheDefaultsAndASave) {
  Store(variables::kSystemAccess, MakeBytes({0}));  // left by the operating system
  machine.PowerOn();
  machine.Press(ScanCode::kDelete);
  ASSERT_TRUE(ConsoleShows("Enter Password"));
  Type(u"user\r");
  WaitForSetup();
  ASSERT_EQ(gAccessLevel, ACCESS_LEVEL_USER);
  if (gEasyPageTree.IsShown()) Press(ScanCode::kF7);
  OpenTab(u"Main");
  // Loading the defaults sets the form values anew. The level must not come out of that as the
  // administrator's, which is what the 0 stored before the login stands for.
  Press(ScanCode::kF5);
  ASSERT_TRUE(Shows(u"Load Optimized Defaults?"));
  Click(u"Ok");
  OpenTab(u"Main");
  EXPECT_EQ(ValueOf(u"Access Level"), u"User");
  LoadHddSecurityPage(0);
  EXPECT_EQ(GetControlConditionState(Control(u"Set User Password")), ConditionState::kGrayedOut);
  SaveAndReset();
  EXPECT_EQ(StoredVariable(variables::kSystemAccess), MakeBytes({1}));
}

// My Favorite.

constexpr efi::VariableName kFavorites{u"MyFav", kFrontEndVariableGuid};
// Tells a list that the user emptied from one that was never stored. Without a stored list, setup
// shows no favourites if this flag is set and the defaults if it is not.
constexpr efi::VariableName kAllDeleted{u"CheckFavDelAll", kFrontEndVariableGuid};
constexpr size_t kDefaultCount = 15;

enum class Before { kNewBoard, kTwoStored, kSavedDeleteAll };
enum class Change { kAddOne, kDeleteAll, kRecoverDefaults };
enum class RefusedCall { kListWrite, kListDelete, kFlagWrite };

// One row: what earlier starts left stored, what the user changes, and which single call of the
// save fails. The last field is the number of favourites that the next start must show.
struct Save {
  const char* name;
  Before before;
  Change change;
  RefusedCall refused;
  bool saved;  // what the box says
  size_t atNextStart;
};

class RefusedFavorites : public EngineTest, protected SetupUser, public testing::WithParamInterface<Save> {
 protected:
  RefusedFavorites() : SetupUser(machine) { AddBootDrive("A"); }

  // Takes the user as a parameter because it runs inside an earlier boot, which has a machine and
  // a SetupUser of its own, not those of the fixture.
  static void Make(SetupUser& user, Change change) {
    if (change == Change::kAddOne) {
      ASSERT_TRUE(AddFavorite(MyFavoriteItem::Of(Control(u"SMBus Address"))));
      return;
    }
    user.Press(ScanCode::kF3);
    user.Click(change == Change::kDeleteAll ? u"Delete All" : u"Recover Default");
    user.Click(u"Exit (ESC)");
  }

  static void Prepare(Before before) {
    if (before == Before::kNewBoard) return;
    InEarlierBoot([before](Machine& machine) {
      SetupUser user(machine);
      user.EnterSetup();
      // Clears the defaults first, so that kTwoStored ends with exactly two entries. For
      // kSavedDeleteAll nothing is added, and the save stores the emptied state.
      DeleteAllFavorites();
      if (before == Before::kTwoStored) {
        for (const auto* prompt : {u"Audio Controller", u"Board Lighting"})
          ASSERT_TRUE(AddFavorite(MyFavoriteItem::Of(Control(prompt))));
      }
      user.SaveAndReset();
    });
  }
};

// The save is refused one call of My Favorite's, and the user then leaves without saving again.
TEST_P(RefusedFavorites, LeaveStoredWhatTheSaveSaid) {
  const Save& save = GetParam();
  Prepare(save.before);
  const std::optional<Bytes> list = StoredVariable(kFavorites);
  const std::optional<uint8_t> allDeleted = StoredValue<uint8_t>(kAllDeleted);

  InEarlierBoot([&](Machine& machine) {
    SetupUser user(machine);
    user.EnterSetup();
    Make(user, save.change);
    const size_t changed = Favorites().size();
    // Set up only after the change has been made, so that the refusal meets the save and not the
    // way there. The arguments pick the flag or the list, and for the list either its deletion or
    // its write.
    Refuse(save.refused == RefusedCall::kFlagWrite ? kAllDeleted : kFavorites,
           save.refused == RefusedCall::kListDelete, save.refused != RefusedCall::kListDelete,
           Failure::kOnce);
    user.Open({u"Exit", u"Save Changes"});
    EXPECT_TRUE(Shows(u"Save configuration?"));
    user.Click(u"Ok");
    if (save.saved) {
      EXPECT_TRUE(DoesNotShow(u"but not My Favorite"));
    } else {
      EXPECT_TRUE(Shows(u"The settings have been saved, but not My Favorite (Device Error)."));
      user.Press(sim::kEnter);
    }
    // The refusal is lifted before the user leaves. It may not have been used up, and a write made
    // while discarding has to succeed to be noticed by the comparisons below.
    sim::OnVariableChange(nullptr);
    const std::optional<Bytes> listSaved = StoredVariable(kFavorites);
    const std::optional<uint8_t> allDeletedSaved = StoredValue<uint8_t>(kAllDeleted);
    if (save.saved) {
      // A favourite takes six bytes, so one added after a saved Delete All gives 6 and the fifteen
      // defaults give 90. After Delete All the list is missing, which counts as 0.
      EXPECT_EQ(listSaved.value_or(Bytes()).size(), 6 * changed);
    } else {
      EXPECT_EQ(listSaved, list);
      // While a list is stored the flag is not read.
      if (!list) EXPECT_EQ(allDeletedSaved, allDeleted);
    }

    user.Open({u"Exit", u"Discard Changes & Exit"});
    EXPECT_TRUE(Shows(u"Quit without saving?"));
    user.Click(u"Ok");
    EXPECT_TRUE(machine.RunUntil([&] { return machine.WasReset() || !LoadersStarted().empty(); }));
    // Discarding must not store the changed favourites that are still in memory, nor undo what the
    // save stored.
    EXPECT_EQ(StoredVariable(kFavorites), listSaved);
    EXPECT_EQ(StoredValue<uint8_t>(kAllDeleted), allDeletedSaved);
  });
  // This is the next start, on the fixture's own machine. Its favourites come from what the
  // earlier boot left stored.
  EnterSetup();
  EXPECT_EQ(Favorites().size(), save.atNextStart);
}

// A refused call does not always lose the change. On a new board there is no list to delete, so
// the flag alone makes Delete All last. After an add the stored list counts and the flag is not
// read. But if a stored list were deleted while its flag was refused, the fifteen defaults would
// return, so that row expects the two old entries.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFavorites,
    testing::Values(Save{"DeleteAllOnANewBoardFlag", Before::kNewBoard, Change::kDeleteAll,
                         RefusedCall::kFlagWrite, false, kDefaultCount},
                    Save{"DeleteAllOnANewBoardList", Before::kNewBoard, Change::kDeleteAll,
                         RefusedCall::kListDelete, true, 0},
                    Save{"DeleteAllOfAStoredListFlag", Before::kTwoStored, Change::kDeleteAll,
                         RefusedCall::kFlagWrite, false, 2},
                    Save{"DeleteAllOfAStoredListList", Before::kTwoStored, Change::kDeleteAll,
                         RefusedCall::kListDelete, false, 2},
                    Save{"AddToAStoredListList", Before::kTwoStored, Change::kAddOne, RefusedCall::kListWrite,
                         false, 2},
                    Save{"AddAfterDeleteAllList", Before::kSavedDeleteAll, Change::kAddOne,
                         RefusedCall::kListWrite, false, 0},
                    Save{"AddAfterDeleteAllFlag", Before::kSavedDeleteAll, Change::kAddOne,
                         RefusedCall::kFlagWrite, true, 1},
                    Save{"RecoverAfterDeleteAllList", Before::kSavedDeleteAll, Change::kRecoverDefaults,
                         RefusedCall::kListWrite, false, 0},
                    Save{"RecoverAfterDeleteAllFlag", Before::kSavedDeleteAll, Change::kRecoverDefaults,
                         RefusedCall::kFlagWrite, true, kDefaultCount}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentor
