// What another driver's form asks of setup from its callback: to be applied at once, or to reset.
#include "board/form_driver.h"
#include "efi/handles.h"
#include "efi/protocols/hii.h"
#include "engine/save.h"
#include "include/setup_variables.h"
#include "sim/variables.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::BrowserActionRequest;

constexpr efi::VariableName kPortVariable{u"Port", "6C2F4B10-39D5-4F68-8E7B-1A5D3C8F2B49"_guid};
constexpr efi::VariableName kPortLogVariable{u"PortLog", kPortVariable.vendor};

// Asks for its form to be applied when the speed, which needs a reset, has changed; the log is in another
// variable, and has no callback.
class ApplyingDriver : public board::FormDriver {
 public:
  static constexpr board::QuestionId kSpeed = 1, kRestart = 2, kDetails = 3;

  // What a change of the speed asks for.
  BrowserActionRequest onSpeed = BrowserActionRequest::kFormApply;

  void PublishForms() {
    board::IfrBuilder ifr({.guid = kPortVariable.vendor, .title = u"Port", .help = u"The port's settings."});
    const board::VarStore port = ifr.BufferStore(1, kPortVariable.vendor, "Port", 1);
    const board::VarStore log = ifr.BufferStore(2, kPortVariable.vendor, "PortLog", 1);
    ifr.Form(1, u"Port", [&] {
      ifr.OneOf({u"Port Speed", u"", port.At(0), efi::kIfrQuestionCallback | efi::kIfrQuestionResetRequired,
                 kSpeed},
                {{u"Slow", 0}, {u"Fast", 1}});
      ifr.OneOf({u"Port Log", u"", log.At(0)}, {{u"Off", 0}, {u"On", 1}});
      ifr.Action({.prompt = u"Restart Port", .flags = efi::kIfrQuestionCallback, .id = kRestart});
      ifr.Action({.prompt = u"Port Details", .flags = efi::kIfrQuestionCallback, .id = kDetails});
    });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }

 private:
  efi::Status OnCallback(Call& call) override {
    if (call.action != efi::BrowserAction::kChanged) return FormDriver::OnCallback(call);
    if (call.question == kSpeed) call.request = onSpeed;
    if (call.question == kRestart) call.request = BrowserActionRequest::kReset;
    if (call.question != kDetails) return FormDriver::OnCallback(call);
    // Its own browser's way of showing the form again.
    auto* browser = efi::Locate<efi::FormBrowser2>();
    const efi::HiiHandle handle = hiiHandle();
    return browser->SendForm(browser, &handle, 1, nullptr, 0, nullptr, nullptr);
  }
};

ApplyingDriver gPortDriver;

class DriverRequestsTest : public SetupTest {
 protected:
  DriverRequestsTest() {
    machine.InstallBoard();
    EXPECT_EQ(efi::WriteValue(kPortVariable, efi::kNvBs, uint8_t{0}), EFI_SUCCESS);
    EXPECT_EQ(efi::WriteValue(kPortLogVariable, efi::kNvBs, uint8_t{0}), EFI_SUCCESS);
    gPortDriver.PublishForms();
  }
};

// What an apply stored is saved: its reset outlives a discard, and when another variable of the form is
// refused the box says that part was stored.
class AppliedValuesTest : public DriverRequestsTest, public testing::WithParamInterface<bool> {};

TEST_P(AppliedValuesTest, KeepTheirResetThroughADiscard) {
  const bool logRefused = GetParam();
  EnterSetup();
  Open({u"Advanced", u"Port"});
  Choose(u"Port Log", u"On");
  if (logRefused) {
    sim::OnVariableWrite([](const efi::VariableName& variable) {
      return variable.name == kPortLogVariable.name ? EFI_DEVICE_ERROR : EFI_SUCCESS;
    });
  }
  Choose(u"Port Speed", u"Fast");
  if (logRefused) {
    EXPECT_TRUE(Shows(u"Only part of the settings could be saved (Device Error)."));
    EXPECT_TRUE(DoesNotShow(u"The settings could not be saved"));
    Press(sim::kEnter);
    sim::OnVariableWrite(nullptr);
  }
  EXPECT_EQ(StoredValue<uint8_t>(kPortVariable), 1);
  EXPECT_EQ(StoredValue<uint8_t>(kPortLogVariable), logRefused ? 0 : 1);
  Open({u"Exit", u"Discard Changes & Exit"});
  EXPECT_TRUE(Shows(u"Quit without saving?"));
  Click(u"Ok");
  EXPECT_TRUE(machine.WasReset());
}

INSTANTIATE_TEST_SUITE_P(, AppliedValuesTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "WithAnotherRefused" : "AllStored"; });

// Forms that the driver shows itself end with its request to store them: what that stored is saved as by
// an apply.
TEST_F(DriverRequestsTest, ASubmitOfFormsThatTheDriverShowsIsSavedAsAnApply) {
  gPortDriver.onSpeed = BrowserActionRequest::kSubmit;
  EnterSetup();
  Open({u"Advanced", u"Port"});
  Activate(u"Port Details");
  Choose(u"Port Log", u"On");
  sim::OnVariableWrite([](const efi::VariableName& variable) {
    return variable.name == kPortLogVariable.name ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  Choose(u"Port Speed", u"Fast");
  EXPECT_TRUE(Shows(u"Only part of the settings could be saved (Device Error)."));
  Press(sim::kEnter);
  sim::OnVariableWrite(nullptr);
  gPortDriver.onSpeed = BrowserActionRequest::kFormApply;
  EXPECT_EQ(StoredValue<uint8_t>(kPortVariable), 1);
  EXPECT_EQ(StoredValue<uint8_t>(kPortLogVariable), 0);
  Open({u"Exit", u"Discard Changes & Exit"});
  EXPECT_TRUE(Shows(u"Quit without saving?"));
  Click(u"Ok");
  EXPECT_TRUE(machine.WasReset());
}

// A later save is told against what the apply stored: storing the same again is nothing new.
TEST_F(DriverRequestsTest, ALaterSaveIsToldAgainstWhatTheApplyStored) {
  EnterSetup();
  Open({u"Advanced", u"Port"});
  Choose(u"Port Speed", u"Fast");
  Open({u"Boot", u"Boot Configuration"});
  Enter(u"Setup Prompt Timeout", u"3");
  sim::OnVariableWrite([](const efi::VariableName& variable) {
    return variable.name == u"Timeout" ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  Open({u"Exit", u"Save Changes"});
  Click(u"Ok");
  EXPECT_TRUE(Shows(u"The settings could not be saved (Device Error)."));
}

// Restarting without saving puts back the language chosen in this visit, as leaving without saving does; a
// driver's request to reset asks the same.
class ResetWithoutSavingTest : public DriverRequestsTest, public testing::WithParamInterface<bool> {};

TEST_P(ResetWithoutSavingTest, PutsTheLanguageBack) {
  const bool askedByDriver = GetParam();
  const auto storedLanguage = [] { return StoredVariable(variables::kLanguage).value(); };
  const Bytes language = storedLanguage();
  EnterSetup();
  Open({u"Main"});
  Choose(u"System Language", u"Deutsch");
  ASSERT_NE(storedLanguage(), language);
  if (askedByDriver) {
    Open({u"Erweitert", u"Port"});
    Activate(u"Restart Port");
  } else {
    Open({u"Beenden", u"Verwerfen und neu starten"});
  }
  EXPECT_TRUE(Shows(u"Ohne Speichern neu starten?"));
  Press(sim::kEnter);
  EXPECT_TRUE(machine.WasReset());
  EXPECT_EQ(storedLanguage(), language);
}

INSTANTIATE_TEST_SUITE_P(, ResetWithoutSavingTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "AskedByADriver" : "FromTheExitTab"; });

}  // namespace
}  // namespace zentor
