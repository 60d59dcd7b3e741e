// What a driver asks for when it answers CHANGING or CHANGED: the browser takes the value it accepted first,
// and then carries out the request. A save that fails is the browser's failure and not a refusal of the
// value, and a discard belongs to the call that asked for it.
#include "base/text.h"
#include "board/form_driver.h"
#include "efi/handles.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::BrowserAction;
using efi::BrowserActionRequest;
using efi::ScanCode;

constexpr board::QuestionId kMode = 1;
constexpr uint8_t kQuiet = 0, kTurbo = 1;

// A card with one setting, whose driver answers a change of it with a request.
class CardDriver : public board::FormDriver {
 public:
  // A class GUID of its own keeps the form set off the advanced page: only its SendForm shows it.
  CardDriver(const char16_t* title, const efi::Guid& guid, bool listed)
      : title_(title), variable_{title, guid}, listed_(listed) {}

  void PublishForms() {
    board::IfrBuilder ifr({.guid = variable_.vendor,
                           .title = title_,
                           .help = u"",
                           .classGuid = listed_ ? efi::kPlatformSetupClassGuid : variable_.vendor});
    const board::VarStore store = ifr.BufferStore(1, variable_.vendor, Narrow(title_), 1);
    ifr.Form(1, title_, [&] {
      ifr.OneOf({Mode(), u"", store.At(0), efi::kIfrQuestionCallback, kMode},
                {{u"Quiet", kQuiet}, {u"Turbo", kTurbo}});
    });
    ASSERT_EQ(efi::WriteValue(variable_, efi::kNvBs, kQuiet), EFI_SUCCESS);
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }

  std::u16string Mode() const { return std::u16string(title_) + u" Mode"; }
  uint8_t Stored() const { return StoredValue<uint8_t>(variable_).value(); }
  const efi::Guid& FormSetGuid() const { return variable_.vendor; }

  BrowserAction asksIn = BrowserAction::kChanging;
  BrowserActionRequest request = BrowserActionRequest::kNone;
  int failingSaves = 0;
  std::function<void()> duringChanging;
  std::vector<uint64_t> applied;  // what it was told in CHANGED, which it puts into effect at once

 private:
  efi::Status OnCallback(Call& call) override {
    if (call.question != kMode) return FormDriver::OnCallback(call);
    if (call.action == BrowserAction::kChanged) applied.push_back(call.number());
    if (call.action == BrowserAction::kChanging && duringChanging) duringChanging();
    if (call.action == asksIn) call.request = request;
    return EFI_SUCCESS;
  }

  efi::Status Save(const board::VarStore& store, efi::ByteSpan value) override {
    if (failingSaves > 0) return --failingSaves, EFI_DEVICE_ERROR;
    return FormDriver::Save(store, value);
  }

  const char16_t* title_;
  efi::VariableName variable_;
  bool listed_;
};

CardDriver gListedCard(u"Fan Card", "3C51A0E2-7B14-4D6F-A8E9-1F2B3C4D5E61"_guid, true);
CardDriver gSentCard(u"Pump Card", "3C51A0E2-7B14-4D6F-A8E9-1F2B3C4D5E62"_guid, false);

void ShowForms(const CardDriver& driver) {
  auto* browser = efi::Locate<efi::FormBrowser2>();
  const efi::HiiHandle handle = driver.hiiHandle();
  // Not of the platform-setup class, so it is asked for by its own GUID.
  EXPECT_EQ(browser->SendForm(browser, &handle, 1, &driver.FormSetGuid(), 0, nullptr, nullptr), EFI_SUCCESS);
}

// Its action shows the forms of the card that is not listed, as a driver with a file explorer does.
class LauncherDriver : public board::FormDriver {
 public:
  void PublishForms() {
    board::IfrBuilder ifr({.guid = "3C51A0E2-7B14-4D6F-A8E9-1F2B3C4D5E63"_guid, .title = u"Launcher"});
    ifr.Form(1, u"Launcher", [&] {
      ifr.Action({.prompt = u"Open the Pump Card", .flags = efi::kIfrQuestionCallback, .id = 1});
    });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }

 private:
  efi::Status OnCallback(Call& call) override {
    if (call.action == BrowserAction::kChanged) ShowForms(gSentCard);
    return EFI_SUCCESS;
  }
};

LauncherDriver gLauncher;

struct Row {
  const char* name;
  CardDriver& card;
  BrowserAction asksIn;
  BrowserActionRequest request;
};

class RequestedActions : public SetupTest, public testing::WithParamInterface<Row> {
 protected:
  RequestedActions() : card(GetParam().card) {
    machine.InstallBoard();
    gListedCard.PublishForms();
    gSentCard.PublishForms();
    gLauncher.PublishForms();
    card.asksIn = GetParam().asksIn;
    card.request = GetParam().request;
  }

  ~RequestedActions() override {
    card.request = BrowserActionRequest::kNone;
    card.applied.clear();
    card.failingSaves = 0;
  }

  // Where the user changes the card's setting.
  void OpenCard() {
    if (&card == &gListedCard) return Open({u"Advanced", u"Fan Card"});
    Open({u"Advanced", u"Launcher"});
    Activate(u"Open the Pump Card");
  }

  CardDriver& card;
};

std::string NameOf(const testing::TestParamInfo<Row>& row) { return row.param.name; }
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

using ASaveAskedForFromChanging = RequestedActions;

TEST_P(ASaveAskedForFromChanging, HoldsTheNewValue) {
  EnterSetup();
  OpenCard();
  Choose(card.Mode(), u"Turbo");
  EXPECT_EQ(card.Stored(), kTurbo);
}

INSTANTIATE_TEST_SUITE_P(Requests, ASaveAskedForFromChanging,
                         testing::Values(Row{"Apply", gListedCard, BrowserAction::kChanging,
                                             BrowserActionRequest::kFormApply},
                                         Row{"SubmitTheForm", gListedCard, BrowserAction::kChanging,
                                             BrowserActionRequest::kFormSubmitExit},
                                         Row{"SubmitSentForms", gSentCard, BrowserAction::kChanging,
                                             BrowserActionRequest::kSubmit}),
                         NameOf);

using ASaveThatFails = RequestedActions;

TEST_P(ASaveThatFails, LeavesTheAcceptedValuePendingForTheNextSave) {
  EnterSetup();
  OpenCard();
  card.failingSaves = 1;
  Choose(card.Mode(), u"Turbo");
  EXPECT_TRUE(Shows(u"The settings could not be saved"));
  Press(sim::kEnter);
  EXPECT_EQ(card.Stored(), kQuiet);
  card.request = BrowserActionRequest::kNone;
  if (&card == &gSentCard) Activate(u"Open the Pump Card");
  EXPECT_EQ(ValueOf(card.Mode()), u"Turbo");
  // The user's save writes the values of every form set, those of forms that only a driver shows too.
  SaveAndReset();
  EXPECT_EQ(card.Stored(), kTurbo);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ASaveThatFails,
    testing::Values(
        Row{"ApplyFromChanged", gListedCard, BrowserAction::kChanged, BrowserActionRequest::kFormApply},
        Row{"ApplyFromChanging", gListedCard, BrowserAction::kChanging, BrowserActionRequest::kFormApply},
        Row{"SubmitTheForm", gListedCard, BrowserAction::kChanged, BrowserActionRequest::kFormSubmitExit},
        Row{"SubmitSentForms", gSentCard, BrowserAction::kChanged, BrowserActionRequest::kSubmit}),
    NameOf);

// A value that the driver's own CHANGING threw away was never changed: the driver is not told of it in
// CHANGED, where a driver puts a value into effect.
using ADiscardAskedForFromChanging = RequestedActions;

TEST_P(ADiscardAskedForFromChanging, KeepsTheOldValueAndSendsNoChanged) {
  EnterSetup();
  OpenCard();
  Choose(card.Mode(), u"Turbo");
  if (GetParam().request == BrowserActionRequest::kFormDiscardExit) OpenCard();
  EXPECT_EQ(ValueOf(card.Mode()), u"Quiet");
  EXPECT_THAT(card.applied, testing::IsEmpty());
  card.request = BrowserActionRequest::kNone;
  Choose(card.Mode(), u"Turbo");
  EXPECT_THAT(card.applied, testing::ElementsAre(kTurbo));
  SaveAndReset();
  EXPECT_EQ(card.Stored(), kTurbo);
}

INSTANTIATE_TEST_SUITE_P(Requests, ADiscardAskedForFromChanging,
                         testing::Values(Row{"Discard", gListedCard, BrowserAction::kChanging,
                                             BrowserActionRequest::kFormDiscard},
                                         Row{"DiscardAndLeave", gListedCard, BrowserAction::kChanging,
                                             BrowserActionRequest::kFormDiscardExit},
                                         Row{"DiscardInSentForms", gSentCard, BrowserAction::kChanging,
                                             BrowserActionRequest::kFormDiscard}),
                         NameOf);

// The fan card's driver shows the pump card's forms while its own CHANGING waits, and the pump card's driver
// drops the change made there once it was taken.
class NestedDiscard : public SetupTest, public testing::WithParamInterface<BrowserActionRequest> {
 protected:
  NestedDiscard() {
    machine.InstallBoard();
    gListedCard.PublishForms();
    gSentCard.PublishForms();
    gListedCard.duringChanging = [] { ShowForms(gSentCard); };
    gSentCard.asksIn = BrowserAction::kChanged;
    gSentCard.request = GetParam();
  }

  ~NestedDiscard() override {
    gListedCard.duringChanging = nullptr;
    gSentCard.request = BrowserActionRequest::kNone;
  }
};

TEST_P(NestedDiscard, DropsOnlyTheInnerChange) {
  EnterSetup();
  Open({u"Advanced", u"Fan Card"});
  Choose(u"Fan Card Mode", u"Turbo");
  ASSERT_TRUE(Shows(u"Pump Card Mode"));
  Choose(u"Pump Card Mode", u"Turbo");
  if (GetParam() == BrowserActionRequest::kFormDiscard) Press(ScanCode::kEscape);
  EXPECT_EQ(ValueOf(u"Fan Card Mode"), u"Turbo");
  SaveAndReset();
  EXPECT_EQ(gListedCard.Stored(), kTurbo);
  EXPECT_EQ(gSentCard.Stored(), kQuiet);
}

INSTANTIATE_TEST_SUITE_P(Requests, NestedDiscard,
                         testing::Values(BrowserActionRequest::kFormDiscard,
                                         BrowserActionRequest::kFormDiscardExit),
                         [](const auto& request) {
                           return request.param == BrowserActionRequest::kFormDiscard ? "Discard"
                                                                                      : "DiscardAndLeave";
                         });

}  // namespace
}  // namespace zentor
