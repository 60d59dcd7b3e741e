// What a driver's answers to CHANGING and CHANGED make of a change, for drivers written to the UEFI
// specification: EFI_UNSUPPORTED means that the driver takes no part in that step, any other error refuses.
#include "base/format.h"
#include "base/text.h"
#include "board/form_driver.h"
#include "engine/config_callbacks.h"
#include "tests/engine/ifr/form_test.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using Call = board::FormDriver::Call;
using efi::BrowserAction;

constexpr uint64_t kKept = 1, kNew = 2, kDriversOwn = 3;

struct Answers {
  Status changing;
  Status changed = EFI_SUCCESS;
  bool writesOwnValue = false;  // through BrowserCallback, while it answers CHANGED
};

struct Outcome {
  uint64_t cached;
  std::vector<std::string> actions;
  Status reported;
};

class ChangeAnswers : public FormTest {
 protected:
  ChangeAnswers() {
    forms.Store(0, {kKept});
    LoadForm([&] {
      ifr.OneOf({u"Mode", u"", forms.store.At(0), efi::kIfrQuestionCallback},
                {{u"Kept", kKept}, {u"New", kNew}, {u"Own", kDriversOwn}}, IfrType::kUint16);
    });
  }

  Outcome Change(const Answers& answers) {
    Outcome outcome;
    forms.onCallback = [&](Call& call) {
      const bool changing = call.action == BrowserAction::kChanging;
      outcome.actions.push_back(Format("%s %d", changing ? "CHANGING" : "CHANGED", call.number()));
      if (changing) return answers.changing;
      if (answers.writesOwnValue)
        EXPECT_EQ(forms.SetBrowserData(forms.store, 0, BytesOf(kDriversOwn).first(2)), EFI_SUCCESS);
      return answers.changed;
    };
    const ControlRecord& mode = forms.Control(u"Mode");
    SaveControlOldValue(&mode);
    Set(u"Mode", kNew);
    outcome.reported = InvokeConfigCallback(mode);
    outcome.cached = ValueOf(u"Mode");
    return outcome;
  }
};

TEST_F(ChangeAnswers, EachAnswerKeepsOrRefusesTheNewValue) {
  const struct {
    const char* what;
    Answers answers;
    uint64_t cached;
    std::vector<std::string> actions;
    Status reported;
  } cases[] = {
      {"taken", {EFI_SUCCESS}, kNew, {"CHANGING 2", "CHANGED 2"}, EFI_SUCCESS},
      {"not handled", {EFI_UNSUPPORTED}, kNew, {"CHANGING 2", "CHANGED 2"}, EFI_SUCCESS},
      {"refused", {EFI_ACCESS_DENIED}, kKept, {"CHANGING 2"}, EFI_ACCESS_DENIED},
      {"not found", {EFI_NOT_FOUND}, kNew, {"CHANGING 2"}, EFI_NOT_FOUND},
      {"not handled twice",
       {EFI_UNSUPPORTED, EFI_UNSUPPORTED},
       kNew,
       {"CHANGING 2", "CHANGED 2"},
       EFI_SUCCESS},
      {"refused once taken",
       {EFI_SUCCESS, EFI_PROTOCOL_ERROR},
       kKept,
       {"CHANGING 2", "CHANGED 2"},
       EFI_PROTOCOL_ERROR},
      {"refused once taken, unhandled at first",
       {EFI_UNSUPPORTED, EFI_INVALID_PARAMETER},
       kKept,
       {"CHANGING 2", "CHANGED 2"},
       EFI_INVALID_PARAMETER},
      {"replaced by the driver",
       {EFI_SUCCESS, EFI_PROTOCOL_ERROR, true},
       kDriversOwn,
       {"CHANGING 2", "CHANGED 2"},
       EFI_PROTOCOL_ERROR},
  };
  for (const auto& [what, answers, cached, actions, reported] : cases) {
    Set(u"Mode", kKept);
    const Outcome outcome = Change(answers);
    EXPECT_EQ(outcome.cached, cached) << what;
    EXPECT_EQ(outcome.actions, actions) << what;
    EXPECT_EQ(outcome.reported, reported) << what;
  }
  EXPECT_EQ(forms.Stored()[0], std::byte{kKept}) << "nothing is saved before the user saves";
}

// Like many drivers, it takes part only once a value has changed, and then may refuse it.
class NameDriver : public board::FormDriver {
 public:
  static constexpr efi::VariableName kVariable{u"Names", "6A0C1D3E-5B2F-4C61-8E7A-9D1B2C3E4F50"_guid};
  static constexpr size_t kNameLength = 24;
  struct [[gnu::packed]] Settings {
    char16_t name[kNameLength];
    uint8_t configured;
  };

  void PublishForms() {
    board::IfrBuilder ifr({.guid = kVariable.vendor, .title = u"Name Service", .help = u"Names."});
    const board::VarStore store = ifr.BufferStore(1, kVariable.vendor, "Names", sizeof(Settings));
    ifr.Form(1, u"Name Service", [&] {
      ifr.String({u"Initiator Name", u"", store.At(0), efi::kIfrQuestionCallback}, 0, kNameLength - 1);
      ifr.CheckBox({u"Configured", u"", store.At(offsetof(Settings, configured)), efi::kIfrQuestionCallback});
    });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }

 private:
  efi::Status OnCallback(Call& call) override {
    if (call.action == BrowserAction::kChanging) return EFI_UNSUPPORTED;
    if (call.action != BrowserAction::kChanged || call.type != IfrType::kString) return EFI_SUCCESS;
    call.request = efi::BrowserActionRequest::kFormApply;
    return GetString(static_cast<uint16_t>(call.number())).find(u' ') == std::u16string::npos
               ? EFI_SUCCESS
               : EFI_PROTOCOL_ERROR;
  }
};

class ChangesOnThePage : public SetupTest {
 protected:
  ChangesOnThePage() {
    machine.InstallBoard();
    driver.PublishForms();
  }

  void OpenDriverPage() {
    EnterSetup();
    Open({u"Advanced", u"Name Service"});
  }

  static NameDriver::Settings Stored() {
    return StoredValue<NameDriver::Settings>(NameDriver::kVariable).value();
  }

  NameDriver driver;
};

TEST_F(ChangesOnThePage, AValueThatTheDriverLeavesAloneIsChangedAndSaved) {
  OpenDriverPage();
  Activate(u"Configured");
  Enter(u"Initiator Name", u"iqn.2026-12.com.example");
  SaveAndReset();
  EXPECT_EQ(Stored().configured, 1);
  EXPECT_EQ(std::u16string(Stored().name), u"iqn.2026-12.com.example");
}

TEST_F(ChangesOnThePage, AValueThatTheDriverRefusesOnceTakenGivesWayToTheKeptOne) {
  OpenDriverPage();
  Enter(u"Initiator Name", u"iqn.kept");
  Enter(u"Initiator Name", u"bad name");
  EXPECT_EQ(ValueOf(u"Initiator Name"), u"iqn.kept");
  Press(efi::ScanCode::kEscape);
  Activate(u"Name Service");
  EXPECT_EQ(ValueOf(u"Initiator Name"), u"iqn.kept");
}

}  // namespace
}  // namespace zentor
