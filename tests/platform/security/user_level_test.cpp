// Someone who knows only the user password tries the side doors of setup.
#include "engine/defaults.h"
#include "engine/hooks.h"
#include "engine/question_values.h"
#include "frontend/favorites.h"
#include "include/passwords.h"
#include "include/setup_variables.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"
#include "tests/support/test_forms.h"

namespace zentor {
namespace {

using enum efi::ScanCode;

class UserLevel : public EngineTest, protected SetupUser {
 protected:
  UserLevel() : SetupUser(machine) {
    AddBootDrive("A");
    StoreEngineSetup(u"user", u"admin");
  }

  void LogIn() {
    machine.PowerOn();
    machine.Press(kDelete);
    ASSERT_TRUE(ConsoleShows("Enter Password"));
    Type(u"user\r");
    WaitForSetup();
    ASSERT_EQ(gAccessLevel, ACCESS_LEVEL_USER);
  }
};

TEST_F(UserLevel, SearchAndFavouritesShowClosedQuestionsButDoNotOpenThem) {
  LogIn();
  for (const auto* prompt : {u"Administrator Password", u"User Password"})
    AddFavorite(MyFavoriteItem::Of(Control(prompt)));
  Press(kF7);
  OpenTab(u"My Favorites");
  Click(u"Administrator Password");
  EXPECT_TRUE(DoesNotShow(u"Enter Current Password"));
  Click(u"User Password");
  EXPECT_TRUE(Shows(u"Enter Current Password"));
  Press(kEscape);

  Press(kF9);
  Type(u"secure boot mode\r");
  Click(u"Standard");
  EXPECT_TRUE(DoesNotShow(u"Custom"));
}

TEST_F(UserLevel, VariablesLeftByTheOperatingSystemOpenNothing) {
  Store(variables::kSystemAccess, MakeBytes({0}));
  Store(variables::kEnterFlashUtility, MakeBytes({1}));
  LogIn();
  EXPECT_EQ(Stored(variables::kSystemAccess), MakeBytes({1}));
  EXPECT_TRUE(Shows(u"Boot Priority")) << "the easy page, not the flash utility";
  EXPECT_NE(Stored(variables::kEnterFlashUtility), MakeBytes({1}));
}

}  // namespace
}  // namespace zentor
