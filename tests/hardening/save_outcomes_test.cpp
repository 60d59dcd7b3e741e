// What a save reports when part of it fails: the settings themselves, the front end's own variables, and the
// apply that another driver's form asks for.
#include "board/form_driver.h"
#include "board/forms/stores.h"
#include "engine/save.h"
#include "frontend/favorites.h"
#include "sim/variables.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using board::SetupSettings;

class SaveOutcomes : public EngineTest, protected SetupUser {
 protected:
  SaveOutcomes() : SetupUser(machine) {}

  static int StoredAddress() {
    return StoredValue<SetupSettings>(SetupSettings::kVariable).value().smbusAddress;
  }
  void SetAddress(std::u16string_view text) {
    Open({u"Advanced", u"Onboard Devices"});
    Enter(u"SMBus Address", text);
  }
  void Run(std::u16string_view item, std::u16string_view question) {
    Open({u"Exit", item});
    EXPECT_TRUE(Shows(question));
    Click(u"Ok");
  }
};

TEST_F(SaveOutcomes, SettingsSavedWithoutMyFavoriteAreSavedAndKeepTheirReset) {
  EnterSetup();
  AddFavorite(MyFavoriteItem::Of(Control(u"SMBus Address")));
  SetAddress(u"21");
  gResetRequired = true;
  sim::OnVariableWrite([](const efi::VariableName& variable) {
    return variable.name == u"MyFav" ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  Run(u"Save Changes", u"Save configuration?");
  EXPECT_TRUE(Shows(u"The settings have been saved, but not My Favorite (Device Error)."));
  EXPECT_TRUE(DoesNotShow(u"The settings could not be saved"));
  SaveScreenPicture("hardening/front_end_choices_not_saved");
  Press(sim::kEnter);
  sim::OnVariableWrite(nullptr);
  EXPECT_EQ(StoredAddress(), 0x21);

  // What was saved needs its reset, which leaving without saving more must not drop.
  Run(u"Discard Changes & Exit", u"Quit without saving?");
  EXPECT_TRUE(machine.WasReset());
}

TEST_F(SaveOutcomes, AVisitThatNeverShowedTheStartMenuDoesNotWriteItsOrder) {
  static int orderWrites = 0;
  sim::OnVariableWrite([](const efi::VariableName& variable) {
    if (variable.name == u"FPLayoutOrder") ++orderWrites;
    return EFI_SUCCESS;
  });
  EnterSetup();
  SetAddress(u"21");
  SaveAndReset();
  EXPECT_EQ(StoredAddress(), 0x21);
  EXPECT_EQ(orderWrites, 0);
}

constexpr efi::VariableName kPortVariable{u"Port", "5B0E3A91-28C4-4E57-9D6A-0F4C2B7E1A38"_guid};

// Asks for its form to be applied with each change of the speed; the duplex has no callback.
class ApplyingDriver : public board::FormDriver {
 public:
  static constexpr board::QuestionId kSpeed = 1;

  void PublishForms() {
    board::IfrBuilder ifr({.guid = kPortVariable.vendor, .title = u"Port", .help = u"The port's settings."});
    const board::VarStore store = ifr.BufferStore(1, kPortVariable.vendor, "Port", 2);
    ifr.Form(1, u"Port", [&] {
      ifr.OneOf({u"Port Speed", u"", store.At(0), efi::kIfrQuestionCallback, kSpeed},
                {{u"Slow", 0}, {u"Fast", 1}});
      ifr.OneOf({u"Port Duplex", u"", store.At(1)}, {{u"Half", 0}, {u"Full", 1}});
    });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }

  int changedCalls = 0;

 private:
  efi::Status OnCallback(Call& call) override {
    if (call.question != kSpeed) return FormDriver::OnCallback(call);
    if (call.action == efi::BrowserAction::kChanging) call.request = efi::BrowserActionRequest::kFormApply;
    if (call.action == efi::BrowserAction::kChanged) ++changedCalls;
    return EFI_SUCCESS;
  }
};

ApplyingDriver gPortDriver;

// The driver said yes to the change: a save that it asked for and that fails is reported, and the value
// stays for the next save.
TEST_F(SaveOutcomes, AnApplyThatFailsLeavesTheAcceptedValueForTheNextSave) {
  machine.InstallBoard();
  ASSERT_EQ(efi::WriteValue(kPortVariable, efi::kNvBs, uint16_t{0}), EFI_SUCCESS);
  gPortDriver.PublishForms();
  EnterSetup();
  Open({u"Advanced", u"Port"});
  Choose(u"Port Duplex", u"Full");  // to be applied with the next change
  sim::OnVariableWrite([](const efi::VariableName& variable) {
    return variable.name == kPortVariable.name ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  Choose(u"Port Speed", u"Fast");
  EXPECT_TRUE(Shows(u"The settings could not be saved"));
  Press(sim::kEnter);
  sim::OnVariableWrite(nullptr);
  EXPECT_EQ(gPortDriver.changedCalls, 1);
  EXPECT_EQ(ValueOf(u"Port Speed"), u"Fast");
  EXPECT_EQ(StoredValue<uint16_t>(kPortVariable), 0);

  SaveAndReset();
  EXPECT_EQ(StoredValue<uint16_t>(kPortVariable), 0x0101);
}

}  // namespace
}  // namespace zentor
