// The forms of a driver that setup knows nothing about: as a page of a visit, and through SendForm.
#include "board/form_driver.h"
#include "efi/handles.h"
#include "engine/hii_strings.h"
#include "include/protocols/post_manager.h"
#include "sim/screen.h"
#include "sim/variables.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::BrowserActionRequest;
using efi::ScanCode;
using testing::Contains;
using testing::ElementsAre;

constexpr efi::VariableName kCardVariable{u"Card", "3D1F6C52-7A40-4B8E-9C11-52E0A7B4D903"_guid};

// Packed, because the forms address the fields by byte offset: speed at 0, trim at 1, lanes at 3
// and errors at 7, 8 bytes in all. A field that is moved or resized needs its offset in
// PublishForms changed too.
struct [[gnu::packed]] CardSettings {
  uint8_t speed;
  int16_t trim;
  uint32_t lanes;
  uint8_t errors;

  bool operator==(const CardSettings&) const = default;
};

// A driver with two forms that covers what setup has to cope with: signed and 32-bit values,
// intervals, callbacks that refuse, submit or discard, and forms that change while they are shown.
// Tests steer it through the public fields and read the user's answers from it.
class CardDriver : public board::FormDriver {
 public:
  enum : board::QuestionId { kSpeed = 1, kErase, kApply, kDiscard, kRescan, kMeasure };
  static constexpr uint16_t kTemperatureText = 0x123;

  // Builds the forms from the current fields and publishes them. It may be called again while they
  // are on show, as Rescan does from within its own callback.
  void PublishForms() {
    board::IfrBuilder ifr(
        {.guid = kCardVariable.vendor, .title = u"Add-in Card", .help = u"The card's settings."});
    const board::VarStore store = ifr.BufferStore(1, kCardVariable.vendor, "Card", sizeof(CardSettings));
    const auto action = [&](board::QuestionId id, const char16_t* prompt) {
      ifr.Action({.prompt = prompt, .flags = efi::kIfrQuestionCallback, .id = id});
    };
    ifr.Form(1, u"Add-in Card", [&] {
      ifr.OneOf({u"Link Speed", u"", store.At(0), efi::kIfrQuestionCallback, kSpeed},
                {{u"Slow", 0}, {u"Fast", 1}, {u"Reckless", 2}});
      // The limits are unsigned 16-bit numbers, so -300 is passed as 65,236 and read back as
      // negative because of the signed display.
      ifr.Numeric({u"Trim", u"", store.At(1)}, {.minimum = static_cast<uint16_t>(-300),
                                                .maximum = 300,
                                                .step = 200,
                                                .type = efi::IfrType::kUint16,
                                                .display = efi::IfrDisplay::kSigned});
      // The larger value is listed first, so that the smallest option and the first option are not
      // the same.
      ifr.OneOf({u"Lanes", u"", store.At(3)}, {{u"Many", 0x20000}, {u"Few", 0x10000}}, efi::IfrType::kUint32);
      ifr.Numeric({.prompt = u"Errors", .storage = store.At(7), .scope = [&] { ifr.Refresh(1); }},
                  {.maximum = 255});
      ifr.Goto({u"Ports"}, {2});
      action(kErase, u"Erase");
      action(kApply, u"Apply and Leave");
      action(kDiscard, u"Undo");
      ifr.Info(u"Card Temperature", {}, {kTemperatureText, u"Cold"});
      // The constant marks an action that has its driver rewrite the page's texts.
      ifr.SuppressIf(board::Equals(kSpeed, 11), [&] {
        // The interval makes setup ask the driver for this question again and again, and
        // OnCallback uses that request to rewrite the temperature text. The speeds offered are 0
        // to 2, so the condition on 11 does not come true.
        ifr.Action({.prompt = u"Measure", .flags = efi::kIfrQuestionCallback, .id = kMeasure, .scope = [&] {
                      ifr.Refresh(1);
                    }});
      });
    });
    ifr.Form(2, u"Ports", [&] {
      action(kRescan, u"Rescan");
      if (portFound) ifr.Info(u"Port 1", {}, u"Connected");
    });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }

  bool portFound = false;
  std::u16string temperature = u"Cold";
  std::vector<uint8_t> answers;

 private:
  // Refusing happens at the changing step, before the new value is accepted. Requests to setup and
  // the driver's own actions wait for the changed step, and other steps go to the base class.
  efi::Status OnCallback(Call& call) override {
    if (call.action == efi::BrowserAction::kChanging && call.question == kSpeed && call.number() == 2) {
      return EFI_ACCESS_DENIED;
    }
    if (call.action == efi::BrowserAction::kRetrieve && call.question == kMeasure) {
      SetHiiString(hiiHandle(), kTemperatureText, "en-US", temperature);
    }
    if (call.action != efi::BrowserAction::kChanged) return FormDriver::OnCallback(call);
    if (call.question == kApply) call.request = BrowserActionRequest::kFormSubmitExit;
    if (call.question == kDiscard) call.request = BrowserActionRequest::kFormDiscard;
    if (call.question == kErase) {
      // The box writes its answer straight into the new element, where 0xFF means that none was
      // given yet. A later emplace_back may move the elements, so a box has to be finished before
      // the next one opens.
      return efi::Locate<PostManagerProtocol>()->ShowInfoBox(u"Erase", u"Erase the card?", MsgBoxType::kYesNo,
                                                             &answers.emplace_back(0xFF));
    }
    if (call.question == kRescan) {
      portFound = true;
      PublishForms();
    }
    return EFI_SUCCESS;
  }
};

// Shared by the tests of one process, so temperature, portFound and answers keep their values from
// one test to the next.
CardDriver gCard;

class OtherFormsTest : public SetupTest {
 protected:
  // The stored values are chosen for the tests: -100 lies one step above the minimum of the trim,
  // and 0x7FFF0000 is none of the offered lanes.
  OtherFormsTest() {
    machine.InstallBoard();
    EXPECT_EQ(efi::WriteValue(kCardVariable, efi::kNvBs, CardSettings{.trim = -100, .lanes = 0x7FFF0000}),
              EFI_SUCCESS);
  }

  void OpenCardPage() {
    gCard.PublishForms();
    EnterSetup();
    Open({u"Advanced", u"Add-in Card"});
  }

  // The call blocks until the user leaves the forms, so it runs beside the test. The flag that is
  // returned turns true once SendForm has come back.
  std::shared_ptr<const bool> SendForm() {
    const auto returned = machine.Start([] {
      auto* browser = efi::Locate<efi::FormBrowser2>();
      const efi::HiiHandle handle = gCard.hiiHandle();
      EXPECT_EQ(browser->SendForm(browser, &handle, 1, nullptr, 0, nullptr, nullptr), EFI_SUCCESS);
    });
    WaitForSetup();
    return returned;
  }

  static CardSettings Stored() { return StoredValue<CardSettings>(kCardVariable).value(); }
};

TEST_F(OtherFormsTest, AFormSetIsListedOpensAndHasItsValuesSaved) {
  OpenCardPage();
  EXPECT_TRUE(Shows(u"Advanced\\Add-in Card"));
  EXPECT_EQ(ValueOf(u"Trim"), u"-100");
  EXPECT_EQ(ValueOf(u"Lanes"), u"Few") << "a value that is no option becomes the smallest one";
  Choose(u"Link Speed", u"Fast");
  FocusRow(u"Trim");
  // One step of 200 goes from -100 to -300. The second would reach -500 and has to stop at the
  // minimum.
  Press({u'-', u'-'});
  EXPECT_EQ(ValueOf(u"Trim"), u"-300");
  SaveAndReset();
  // The lanes are saved as 0x10000 although the user never touched them: the replacement shown on
  // the page is what gets stored.
  EXPECT_EQ(Stored(), (CardSettings{.speed = 1, .trim = -300, .lanes = 0x10000}));
}

TEST_F(OtherFormsTest, AQuestionWithARefreshIntervalFollowsItsStore) {
  OpenCardPage();
  Choose(u"Link Speed", u"Fast");
  // This also stores speed 0, while the page holds an unsaved Fast. Only the question with the
  // interval may follow the store, or the user's edit would be lost.
  ASSERT_EQ(efi::WriteValue(kCardVariable, efi::kNvBs, CardSettings{.errors = 9}), EFI_SUCCESS);
  machine.RunFor(efi::Milliseconds(1100));
  EXPECT_EQ(ValueOf(u"Errors"), u"9");
  EXPECT_EQ(ValueOf(u"Link Speed"), u"Fast");
}

TEST_F(OtherFormsTest, ALiveActionKeepsTheTextsOfItsPageFresh) {
  OpenCardPage();
  EXPECT_EQ(ValueOf(u"Card Temperature"), u"Cold");
  gCard.temperature = u"Warm";
  machine.RunFor(efi::Seconds(6));
  EXPECT_EQ(ValueOf(u"Card Temperature"), u"Warm");
}

TEST_F(OtherFormsTest, AChangeThatTheDriverRefusesIsNotShown) {
  OpenCardPage();
  // The driver refuses the value 2, so the row falls back to what it showed before.
  Choose(u"Link Speed", u"Reckless");
  EXPECT_EQ(ValueOf(u"Link Speed"), u"Slow");
}

TEST_F(OtherFormsTest, ADriverAsksItsQuestionsInAGraphicalBox) {
  OpenCardPage();
  Activate(u"Erase");
  EXPECT_TRUE(Shows(u"Erase the card?"));
  Click(u"Yes");
  EXPECT_THAT(FocusedTexts(), Contains(u"Erase"));
  // Enter asks the question a second time, because the focus came back to the action. Escape then
  // answers No, so the list reads 0 for Yes and 1 for No.
  Press({sim::kEnter, ScanCode::kF10});
  EXPECT_TRUE(Shows(u"Erase the card?")) << "the hot keys wait for the answer";
  Press(ScanCode::kEscape);
  EXPECT_THAT(gCard.answers, ElementsAre(0, 1));
}

TEST_F(OtherFormsTest, ADriverHasItsFormDiscardedOrSubmitted) {
  OpenCardPage();
  Choose(u"Link Speed", u"Fast");
  // Undo returns to the stored speed of 0, so Fast has to be chosen again before it is submitted.
  // Submitting writes the value and leaves the page for the tab above it.
  Activate(u"Undo");
  EXPECT_EQ(ValueOf(u"Link Speed"), u"Slow");
  Choose(u"Link Speed", u"Fast");
  Activate(u"Apply and Leave");
  EXPECT_EQ(Stored().speed, 1);
  EXPECT_THAT(FocusedTexts(), Contains(u"Add-in Card"));
  EXPECT_TRUE(DoesNotShow(u"Link Speed"));
}

TEST_F(OtherFormsTest, AFormThatCannotBeSubmittedSaysSoAndStays) {
  OpenCardPage();
  Choose(u"Link Speed", u"Fast");
  // Refuses every write, so the submit that the driver asks for fails. The page must stay open
  // with the edit in it.
  sim::OnVariableWrite([](const efi::VariableName&) { return EFI_WRITE_PROTECTED; });
  Activate(u"Apply and Leave");
  EXPECT_TRUE(Shows(u"Write Protected"));
  Press(sim::kEnter);
  EXPECT_EQ(ValueOf(u"Link Speed"), u"Fast");
}

TEST_F(OtherFormsTest, FormsThatComeChangeAndGoDuringAVisitAreFollowed) {
  EnterSetup();
  OpenTab(u"Advanced");
  gCard.PublishForms();
  Settle();
  FocusRow(u"Add-in Card");
  EXPECT_TRUE(Shows(u"The card's settings."));
  // Rescan publishes the forms anew while Ports is on show. Setup has to rebuild that page with
  // the new row, keeping the path and the focus.
  Open({u"Advanced", u"Add-in Card", u"Ports", u"Rescan"});
  EXPECT_TRUE(Shows(u"Advanced\\Add-in Card\\Ports"));
  EXPECT_EQ(ValueOf(u"Port 1"), u"Connected");
  EXPECT_THAT(FocusedTexts(), Contains(u"Rescan"));

  // The page on show loses its forms, so setup has to fall back to the tab and put the focus on a
  // row there.
  ASSERT_EQ(gCard.Withdraw(), EFI_SUCCESS);
  Settle();
  EXPECT_TRUE(Shows(u"Standby Power Saving"));
  EXPECT_TRUE(DoesNotShow(u"Add-in Card"));
  EXPECT_FALSE(FocusedTexts().empty());
}

TEST_F(OtherFormsTest, SendFormShowsOnlyTheCallersFormsAndMayBeCalledAgain) {
  gCard.PublishForms();
  machine.LoadDriver();
  // The second round calls SendForm again after the first has returned, on a smaller screen. The
  // layout must be worked out anew, or the text checked below would lie beyond the right edge.
  for (const sim::ScreenSize size : {sim::ScreenSize{1920, 1080}, sim::ScreenSize{1024, 768}}) {
    sim::SetScreenModes({size});
    const auto returned = SendForm();
    EXPECT_TRUE(Shows(u"Link Speed"));
    EXPECT_TRUE(DoesNotShow(u"Tuning"));
    EXPECT_LT(FindText(u"Search on FAQ")->bounds.right, static_cast<int>(size.width));
    Activate(u"Ports");
    Press(ScanCode::kEscape);
    EXPECT_TRUE(Shows(u"Link Speed"));
    SaveScreenPicture("send form");
    // Escape on the caller's first form asks whether to quit, and Enter agrees, which lets
    // SendForm return.
    Press({ScanCode::kEscape, sim::kEnter});
    EXPECT_TRUE(*returned);
  }
}

}  // namespace
}  // namespace zentor
