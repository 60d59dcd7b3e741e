// The warning after a save whose settings were stored but whose front-end choices were not: it names what
// was lost.
#include <set>

#include "frontend/dialogs/exit_commands.h"
#include "frontend/favorites.h"
#include "sim/variables.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

constexpr int kTileY = 360;
constexpr int TileX(int place) { return 110 + 200 * place; }

std::set<std::u16string> gRefused;

class SaveWarningTest : public EngineTest, protected SetupUser {
 protected:
  SaveWarningTest() : SetupUser(machine) {}
  ~SaveWarningTest() override { sim::OnVariableWrite(nullptr); }

  // The start menu's order is only written once it differs from the stored one.
  void EnterSetupWithNewTileOrder() {
    EnterSetup();
    machine.Call(OnExitHotKey);
    ASSERT_TRUE(Shows(u"Quit without saving?"));
    Press(sim::kEnter);
    ASSERT_TRUE(Shows(u"Start"));
    machine.Drag(TileX(1), kTileY, TileX(3), kTileY + 20);
    Settle();
    machine.Click(TileX(0), kTileY);
    Settle();
    WaitForSetup();
    if (!Shows(u"BIOS Information")) Press(efi::ScanCode::kF7);
  }

  void SaveRefusing(std::set<std::u16string> refused) {
    gRefused = std::move(refused);
    sim::OnVariableWrite([](const efi::VariableName& variable) {
      return gRefused.count(std::u16string(variable.name)) != 0 ? EFI_DEVICE_ERROR : EFI_SUCCESS;
    });
    Open({u"Exit", u"Save Changes"});
    ASSERT_TRUE(Shows(u"Save configuration?"));
    Click(u"Ok");
  }
};

TEST_F(SaveWarningTest, NamesOnlyWhatWasNotSaved) {
  EnterSetupWithNewTileOrder();
  AddFavorite(MyFavoriteItem::Of(Control(u"SMBus Address")));

  struct Case {
    std::set<std::u16string> refused;
    std::u16string_view warning;
    bool addsFavorite;  // so that the favourites differ from what is stored once more
  };
  const Case cases[] = {
      {{u"MyFav", u"FPLayoutOrder"},
       u"The settings have been saved, but not My Favorite or the order of the start menu (Device Error).",
       false},
      {{u"FPLayoutOrder"},
       u"The settings have been saved, but not the order of the start menu (Device Error).",
       true},
      {{u"MyFav"}, u"The settings have been saved, but not My Favorite (Device Error).", false},
  };
  for (const auto& [refused, warning, addsFavorite] : cases) {
    SaveRefusing(refused);
    EXPECT_TRUE(Shows(warning));
    for (const Case& other : cases) {
      if (other.warning != warning) EXPECT_TRUE(DoesNotShow(other.warning));
    }
    Press(sim::kEnter);
    if (addsFavorite) AddFavorite(MyFavoriteItem::Of(Control(u"Asset Tag")));
  }
}

}  // namespace
}  // namespace zentor
