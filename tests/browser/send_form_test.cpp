// SendForm from a driver's callback while setup shows that driver's page, with the calls as drivers written
// for any form browser make them: the handles may include the caller's own form set, the form set GUID
// chooses among the handles, and the user leaves the forms with Esc or with the driver's own way out.
#include "base/text.h"
#include "board/form_driver.h"
#include "efi/handles.h"
#include "efi/variables.h"
#include "sim/hii.h"
#include "tests/engine/ifr/form_test.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::BrowserAction;
using efi::BrowserActionRequest;
using efi::ScanCode;

constexpr uint8_t kCallback = efi::kIfrQuestionCallback;
constexpr efi::Guid kPagerFormSet = "7C2E4A10-3B5D-4E6F-8A9B-0C1D2E3F4A01"_guid;
constexpr efi::Guid kShelfFormSet = "7C2E4A10-3B5D-4E6F-8A9B-0C1D2E3F4A02"_guid;
constexpr efi::Guid kCrateFormSet = "7C2E4A10-3B5D-4E6F-8A9B-0C1D2E3F4A03"_guid;
constexpr efi::Guid kCrateClass = "7C2E4A10-3B5D-4E6F-8A9B-0C1D2E3F4A04"_guid;
// The crate's second class GUID. Naming it in SendForm has to find the form set just as naming the
// form set's own GUID does.
constexpr efi::Guid kCrateOtherClass = "7C2E4A10-3B5D-4E6F-8A9B-0C1D2E3F4A05"_guid;
constexpr efi::Guid kChooserFormSet = "7C2E4A10-3B5D-4E6F-8A9B-0C1D2E3F4A06"_guid;
constexpr efi::Guid kUnknownFormSet = "7C2E4A10-3B5D-4E6F-8A9B-0C1D2E3F4A07"_guid;
constexpr efi::VariableName kShelfVariable{u"Shelf", kShelfFormSet};

// A driver's way out of its forms: the request that an action's callback returns.
class Exits : public board::FormDriver {
 protected:
  // The ids start at 100, giving 100 and 101, to stay clear of a derived driver's own questions in
  // the same form set. Pager uses 1 and 2.
  enum : board::QuestionId { kExitNow = 100, kSubmitNow };

  // Call this inside the body of a form, since the two rows land in whichever form is being built.
  // That form is then the only place from which the user can leave this way.
  void AddExits(board::IfrBuilder& ifr, const char16_t* exit, const char16_t* submit) {
    ifr.Action({.prompt = exit, .flags = kCallback, .id = kExitNow});
    ifr.Action({.prompt = submit, .flags = kCallback, .id = kSubmitNow});
  }

  // Only CHANGED carries a request here; other actions go on to FormDriver. A derived driver that
  // overrides this must pass on the questions it does not know, or its exit and submit rows do
  // nothing.
  efi::Status OnCallback(Call& call) override {
    if (call.action != BrowserAction::kChanged) return FormDriver::OnCallback(call);
    if (call.question == kExitNow) call.request = BrowserActionRequest::kExit;
    if (call.question == kSubmitNow) call.request = BrowserActionRequest::kSubmit;
    return EFI_SUCCESS;
  }
};

// Listed on the Advanced tab; it shows its own forms again from its callbacks.
class Pager : public Exits {
 public:
  enum : board::QuestionId { kSendFromMain = 1, kSendFromDetails };

  // The forms make a chain, 1 to 2 to 3, by their Goto rows. A call that opens form 3 directly can
  // therefore be checked for the whole path that leads there. The exits stand on form 1 only.
  void PublishForms() {
    board::IfrBuilder ifr({.guid = kPagerFormSet, .title = u"Pager", .help = u""});
    ifr.Form(1, u"Pager", [&] {
      ifr.Action({.prompt = u"Send From Main", .flags = kCallback, .id = kSendFromMain});
      ifr.Goto({.prompt = u"Pager Details"}, {.formId = 2});
      AddExits(ifr, u"Pager Exit", u"Pager Submit");
    });
    ifr.Form(2, u"Pager Details", [&] {
      ifr.Action({.prompt = u"Send From Details", .flags = kCallback, .id = kSendFromDetails});
      ifr.Goto({.prompt = u"Pager Extras"}, {.formId = 3});
    });
    ifr.Form(3, u"Pager Extras", [&] { ifr.Info(u"Extras", {}, u"Many"); });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }

  // Set by the test before it activates a send row. With 0 the form set opens at its first form.
  uint16_t formId = 0;
  // One entry for each finished SendForm. It is added after the call returns, so an empty list
  // while the forms are on screen shows that the call is still waiting.
  std::vector<efi::Status> answers;

 private:
  // Handles CHANGED for the two send rows and leaves the rest to Exits, which acts on the exit and
  // submit rows. The callback stays inside SendForm until the user leaves the sent forms, so while
  // they are shown a further callback of this same driver can run: activating Pager Exit calls it
  // again before the first call has returned.
  efi::Status OnCallback(Call& call) override {
    if (call.action != BrowserAction::kChanged ||
        (call.question != kSendFromMain && call.question != kSendFromDetails))
      return Exits::OnCallback(call);
    const efi::HiiHandle own = hiiHandle();
    auto* browser = efi::Locate<efi::FormBrowser2>();
    BrowserActionRequest request = BrowserActionRequest::kReset;
    answers.push_back(browser->SendForm(browser, &own, 1, &kPagerFormSet, formId, nullptr, &request));
    return EFI_SUCCESS;
  }
};

// Listed on the Advanced tab too, with a value on each of its two forms.
class Shelf : public Exits {
 public:
  // Publishes without writing the variable, so a caller can store other values first and publish
  // again. Byte 0 of the store is Lamp and byte 1 is Fan: {1, 0} reads as Lit and Still.
  void PublishForms() {
    board::IfrBuilder ifr({.guid = kShelfFormSet, .title = u"Shelf", .help = u""});
    const board::VarStore store = ifr.BufferStore(1, kShelfFormSet, "Shelf", 2);
    ifr.Form(1, u"Shelf", [&] {
      ifr.OneOf({u"Lamp", u"", store.At(0)}, {{u"Dark", 0}, {u"Lit", 1}});
      ifr.Goto({.prompt = u"Shelf Back"}, {.formId = 2});
    });
    ifr.Form(2, u"Shelf Back", [&] {
      ifr.OneOf({u"Fan", u"", store.At(1)}, {{u"Still", 0}, {u"Turning", 1}});
      // The exits are on the second form, away from Lamp, so leaving by them shows whether a
      // change made on the first form is included.
      AddExits(ifr, u"Shelf Exit", u"Shelf Submit");
    });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }
};

// Of classes of its own, which only a SendForm that names one of them shows.
class Crate : public board::FormDriver {
 public:
  void PublishForms() {
    // Neither class is the platform setup class, so a SendForm without a GUID passes this form set
    // over even when its handle comes first.
    board::IfrBuilder ifr({.guid = kCrateFormSet,
                           .title = u"Crate",
                           .help = u"",
                           .classGuid = kCrateClass,
                           .secondClassGuid = kCrateOtherClass});
    ifr.Form(1, u"Crate", [&] { ifr.Info(u"Slats", {}, u"Nailed"); });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }
};

Shelf gShelf;
Crate gCrate;

// Sends other drivers' forms from its callback.
class Chooser : public board::FormDriver {
 public:
  void PublishForms() {
    board::IfrBuilder ifr({.guid = kChooserFormSet, .title = u"Chooser", .help = u""});
    ifr.Form(1, u"Chooser", [&] { ifr.Action({.prompt = u"Choose", .flags = kCallback, .id = 1}); });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }

  // Runs inside the callback, before the handles are read, so it may withdraw and publish a form
  // set that is about to be sent.
  std::function<void()> beforeSending = [] {};
  // A function and not a list, because a handle is known only once the driver has published, and
  // publishing again may change it.
  std::function<std::vector<efi::HiiHandle>()> handles = [] { return std::vector{gShelf.hiiHandle()}; };
  // Null sends no GUID. Otherwise it must point to a GUID that lives until the call is over; the
  // tests use the constants above.
  const efi::Guid* formSet = nullptr;
  std::vector<efi::Status> answers;

 private:
  efi::Status OnCallback(Call& call) override {
    if (call.action != BrowserAction::kChanged) return FormDriver::OnCallback(call);
    beforeSending();
    // Read after beforeSending, and kept in a local so that the array outlives the whole call.
    const std::vector<efi::HiiHandle> sent = handles();
    auto* browser = efi::Locate<efi::FormBrowser2>();
    BrowserActionRequest request = BrowserActionRequest::kReset;
    answers.push_back(browser->SendForm(browser, sent.data(), sent.size(), formSet, 0, nullptr, &request));
    return EFI_SUCCESS;
  }
};

Pager gPager;
Chooser gChooser;

// The page's path above its rows, whole.
testing::AssertionResult ShowsPage(std::u16string_view path) {
  const std::optional<ScreenText> shown = FindText(path);
  // The whole text is compared because one path can begin another: Advanced\Chooser is also the
  // start of Advanced\Chooser\Shelf.
  if (shown && shown->text == path) return testing::AssertionSuccess();
  return testing::AssertionFailure() << '"' << Narrow(path) << "\" is not shown:" << DescribeVisibleTexts();
}

class SendFormTest : public SetupTest {
 protected:
  SendFormTest() {
    machine.InstallBoard();
    // Both bytes are 0, so Lamp starts as Dark and Fan as Still, whatever an earlier test stored.
    EXPECT_EQ(efi::WriteVariable(kShelfVariable, efi::kNvBs, BytesFrom({0, 0})), EFI_SUCCESS);
    gPager.PublishForms();
    gShelf.PublishForms();
    gCrate.PublishForms();
    gChooser.PublishForms();
  }

  // A variable that is missing gives no bytes, which differs from any expected pair and so fails
  // the comparison.
  static Bytes StoredShelf() { return StoredVariable(kShelfVariable).value_or(Bytes{}); }
};

TEST_F(SendFormTest, ADriverThatSendsItsOwnFormsGetsTheCallBackWhenTheUserLeavesThem) {
  enum class Way { kEsc, kExit, kSubmit };
  const std::vector<std::u16string_view> main = {u"Pager"}, details = {u"Pager", u"Pager Details"};
  const struct {
    // The pages to activate in turn from the Advanced list. They also give the path expected after
    // the call: Pager and Pager Details make Advanced\Pager\Pager Details.
    std::vector<std::u16string_view> caller;
    const char16_t* send;
    uint16_t formId;
    const char16_t* opened;
    Way way;
  } cases[] = {
      {main, u"Send From Main", 0, u"Advanced\\Pager", Way::kEsc},
      {details, u"Send From Details", 0, u"Advanced\\Pager", Way::kEsc},
      {main, u"Send From Main", 3, u"Advanced\\Pager\\Pager Details\\Pager Extras", Way::kEsc},
      {details, u"Send From Details", 0, u"Advanced\\Pager", Way::kExit},
      {main, u"Send From Main", 0, u"Advanced\\Pager", Way::kSubmit},
  };
  EnterSetup();
  OpenTab(u"Advanced");
  for (const auto& c : cases) {
    std::u16string caller = u"Advanced";
    for (const std::u16string_view page : c.caller) caller += u"\\" + std::u16string(page);
    SCOPED_TRACE(testing::Message() << Narrow(c.opened) << " sent from " << Narrow(caller));
    gPager.answers.clear();
    gPager.formId = c.formId;
    for (const std::u16string_view page : c.caller) Activate(page);
    Activate(c.send);
    EXPECT_TRUE(ShowsPage(c.opened));
    EXPECT_TRUE(gPager.answers.empty()) << "the call lasts while its forms are shown";
    // Pager Exit and Pager Submit are rows of form 1, so a case that uses them must open that
    // form. The case with form 3 leaves by Esc, and a single Esc ends the call although the path
    // shows two forms above it.
    switch (c.way) {
      case Way::kEsc: Press(ScanCode::kEscape); break;
      case Way::kExit: Activate(u"Pager Exit"); break;
      case Way::kSubmit: Activate(u"Pager Submit"); break;
    }
    EXPECT_THAT(gPager.answers, testing::ElementsAre(EFI_SUCCESS));
    EXPECT_TRUE(ShowsPage(caller));
    ASSERT_TRUE(DoesNotShow(u"Quit without saving?"));
    // One Esc for each page of the caller returns to the Advanced list, where the next case
    // starts.
    for (size_t up = 0; up < c.caller.size(); ++up) Press(ScanCode::kEscape);
  }
}

TEST_F(SendFormTest, TheFormSetGuidChoosesAmongTheHandles) {
  // In the first three cases the form set to be shown is the second handle, so a browser that
  // simply took the first one would fail each of them.
  const auto shelfThenCrate = [] { return std::vector{gShelf.hiiHandle(), gCrate.hiiHandle()}; };
  const auto crateThenShelf = [] { return std::vector{gCrate.hiiHandle(), gShelf.hiiHandle()}; };
  const struct {
    const char* what;
    std::function<std::vector<efi::HiiHandle>()> handles;
    const efi::Guid* formSet;
    Status answer;
    const char16_t* opened;
  } cases[] = {
      {"no GUID: the platform's setup forms", crateThenShelf, nullptr, EFI_SUCCESS,
       u"Advanced\\Chooser\\Shelf"},
      {"the form set's own GUID", shelfThenCrate, &kCrateFormSet, EFI_SUCCESS, u"Advanced\\Chooser\\Crate"},
      {"one of its classes", shelfThenCrate, &kCrateOtherClass, EFI_SUCCESS, u"Advanced\\Chooser\\Crate"},
      {"no form set of that GUID", shelfThenCrate, &kUnknownFormSet, EFI_NOT_FOUND, u"Advanced\\Chooser"},
  };
  EnterSetup();
  Open({u"Advanced", u"Chooser"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gChooser.answers.clear();
    gChooser.handles = c.handles;
    gChooser.formSet = c.formSet;
    Activate(u"Choose");
    EXPECT_TRUE(ShowsPage(c.opened));
    // A call that found nothing opened no page. An Esc here would leave the chooser's own page,
    // and the check of the path below would fail.
    if (Succeeded(c.answer)) Press(ScanCode::kEscape);
    EXPECT_THAT(gChooser.answers, testing::ElementsAre(c.answer));
    EXPECT_TRUE(ShowsPage(u"Advanced\\Chooser"));
  }
  // A call that found nothing changed nothing: the list still offers the form set it named.
  Press(ScanCode::kEscape);
  Press(ScanCode::kEnd);
  Activate(u"Shelf");
  EXPECT_TRUE(ShowsPage(u"Advanced\\Shelf"));
}

TEST_F(SendFormTest, AfterTheCallTheFormsAreWhatTheyWereBeforeIt) {
  EnterSetup();
  Open({u"Advanced", u"Chooser"});

  // Left for another tab: the Advanced tab comes back with the page that the call came from.
  Activate(u"Choose");
  ASSERT_TRUE(ShowsPage(u"Advanced\\Chooser\\Shelf"));
  // Changing tabs must also end the waiting call; the answer is there before the Advanced tab is
  // opened again.
  OpenTab(u"Main");
  EXPECT_THAT(gChooser.answers, testing::ElementsAre(EFI_SUCCESS));
  OpenTab(u"Advanced");
  EXPECT_TRUE(ShowsPage(u"Advanced\\Chooser"));
  EXPECT_TRUE(DoesNotShow(u"Advanced\\Chooser\\Shelf"));

  // Left with Esc: the form set that it opened is listed where it was, and leads back to the list.
  Activate(u"Choose");
  ASSERT_TRUE(ShowsPage(u"Advanced\\Chooser\\Shelf"));
  Press(ScanCode::kEscape);
  ASSERT_TRUE(ShowsPage(u"Advanced\\Chooser"));
  Press(ScanCode::kEscape);
  Press(ScanCode::kEnd);
  Activate(u"Shelf");
  EXPECT_TRUE(ShowsPage(u"Advanced\\Shelf"));
  Press(ScanCode::kEscape);
  EXPECT_TRUE(DoesNotShow(u"Advanced\\Shelf"));
  EXPECT_TRUE(DoesNotShow(u"Advanced\\Chooser"));
  // One answer for the call left by changing tabs and one for the call left with Esc. Opening
  // Shelf from the list adds none.
  EXPECT_THAT(gChooser.answers, testing::ElementsAre(EFI_SUCCESS, EFI_SUCCESS));
}

TEST_F(SendFormTest, ANewPackageListUnderAnOldHandleIsReadAfresh) {
  // Needed before the withdrawal in the callback: the forms published next then get the handle
  // that was just freed.
  sim::ReuseRemovedHiiHandles();
  EnterSetup();
  Open({u"Advanced", u"Shelf"});
  // Visiting the page first makes the browser read the old forms and the value 0, so that anything
  // it kept under the handle would show up later as Dark.
  ASSERT_EQ(ValueOf(u"Lamp"), u"Dark");
  Press(ScanCode::kEscape);
  Activate(u"Chooser");

  const efi::HiiHandle before = gShelf.hiiHandle();
  gChooser.beforeSending = [] {
    ASSERT_EQ(gShelf.Withdraw(), EFI_SUCCESS);
    // Written between withdrawing and publishing, so the new package list comes with Lamp already
    // at 1.
    ASSERT_EQ(efi::WriteVariable(kShelfVariable, efi::kNvBs, BytesFrom({1, 0})), EFI_SUCCESS);
    gShelf.PublishForms();
  };
  Activate(u"Choose");
  ASSERT_EQ(gShelf.hiiHandle(), before) << "the handle was used again";
  ASSERT_TRUE(ShowsPage(u"Advanced\\Chooser\\Shelf"));
  EXPECT_EQ(ValueOf(u"Lamp"), u"Lit");
}

struct Leaving {
  const char16_t* way;
  std::vector<uint8_t> stored;  // when the call returns, and after a later F10
};

class SubmitAndExitTest : public SendFormTest, public testing::WithParamInterface<Leaving> {};

// Changes Lamp on the first form and Fan on the second, then leaves from the second. Submit must
// store both bytes and not only that of the form on screen; exit must drop both.
TEST_P(SubmitAndExitTest, TakeInEveryFormOfTheCall) {
  const Bytes stored = ToBytes(std::as_bytes(std::span(GetParam().stored)));
  EnterSetup();
  Open({u"Advanced", u"Chooser"});
  Activate(u"Choose");
  Choose(u"Lamp", u"Lit");
  Activate(u"Shelf Back");
  Choose(u"Fan", u"Turning");
  Activate(GetParam().way);
  EXPECT_THAT(gChooser.answers, testing::ElementsAre(EFI_SUCCESS));
  EXPECT_EQ(StoredShelf(), stored) << "when the call returns";
  // After an exit, a change that was only hidden and still pending would be written by this save,
  // turning {0, 0} into something else. After a submit the pair must stay {1, 1}.
  SaveAndReset();
  EXPECT_EQ(StoredShelf(), stored) << "after a later save";
}

INSTANTIATE_TEST_SUITE_P(Ways, SubmitAndExitTest,
                         testing::Values(Leaving{u"Shelf Submit", {1, 1}}, Leaving{u"Shelf Exit", {0, 0}}));

}  // namespace
}  // namespace zentor
