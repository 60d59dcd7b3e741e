// A driver that shows further forms with SendForm from one of its callbacks, as a file explorer does.
#include "board/form_driver.h"
#include "efi/handles.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::BrowserAction;
using efi::BrowserActionRequest;
using efi::ScanCode;

constexpr efi::Guid kPickerFormSet = "0B6E7C11-52A3-4F6D-9E88-3C1D2A4B5E01"_guid;

// Forms of a class of their own, which only their SendForm shows.
class Picker : public board::FormDriver {
 public:
  enum : board::QuestionId { kTake = 1 };

  void PublishForms() {
    board::IfrBuilder ifr(
        {.guid = kPickerFormSet, .title = u"Picker", .help = u"", .classGuid = kPickerFormSet});
    ifr.Form(1, u"Pick a Thing", [&] {
      ifr.Info(u"Shelf", {}, u"Full");
      ifr.Action({.prompt = u"Take It", .flags = efi::kIfrQuestionCallback, .id = kTake});
    });
    ifr.Form(2, u"Back Shelf", [&] { ifr.Info(u"Bottles", {}, u"Empty"); });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }

  bool taken = false;

 private:
  efi::Status OnCallback(Call& call) override {
    if (call.action != BrowserAction::kChanged || call.question != kTake) return FormDriver::OnCallback(call);
    taken = true;
    call.request = BrowserActionRequest::kExit;
    return EFI_SUCCESS;
  }
};

Picker gPicker;

class Asker : public board::FormDriver {
 public:
  enum : board::QuestionId { kPick = 1, kPickFromBack, kShowItself };

  void PublishForms() {
    constexpr efi::Guid kGuid = "0B6E7C11-52A3-4F6D-9E88-3C1D2A4B5E02"_guid;
    board::IfrBuilder ifr({.guid = kGuid, .title = u"Asker", .help = u""});
    ifr.Form(1, u"Asker", [&] {
      ifr.Action({.prompt = u"Pick from the Shelf", .flags = efi::kIfrQuestionCallback, .id = kPick});
      ifr.Action({.prompt = u"Look at the Back", .flags = efi::kIfrQuestionCallback, .id = kPickFromBack});
      ifr.Action({.prompt = u"Show Itself", .flags = efi::kIfrQuestionCallback, .id = kShowItself});
    });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }

  std::vector<efi::Status> answers;

 private:
  efi::Status OnCallback(Call& call) override {
    if (call.action != BrowserAction::kChanged) return FormDriver::OnCallback(call);
    // As the stock firmware's drivers do, with the browser they found when they started. A driver that
    // publishes its own forms again in the meantime has that wait until its callback returns.
    gPicker.PublishForms();
    if (call.question == kShowItself) PublishForms();
    const efi::HiiHandle handle = call.question == kShowItself ? hiiHandle() : gPicker.hiiHandle();
    auto* browser = efi::Locate<efi::FormBrowser2>();
    BrowserActionRequest request = BrowserActionRequest::kReset;
    const uint16_t formId = call.question == kPickFromBack ? 2 : 0;
    // Its own form set is of the platform-setup class, which no GUID asks for.
    const efi::Guid* formSet = call.question == kShowItself ? nullptr : &kPickerFormSet;
    answers.push_back(browser->SendForm(browser, &handle, 1, formSet, formId, nullptr, &request));
    EXPECT_EQ(request, BrowserActionRequest::kNone);
    return EFI_SUCCESS;
  }
};

Asker gAsker;

class FormBrowserNestingTest : public SetupTest {
 protected:
  FormBrowserNestingTest() {
    machine.InstallBoard();
    gPicker.PublishForms();
    gAsker.PublishForms();
  }
};

TEST_F(FormBrowserNestingTest, FormsShownFromACallbackArePagesOfTheVisit) {
  EnterSetup();
  Open({u"Advanced", u"Asker"});
  EXPECT_TRUE(DoesNotShow(u"Picker")) << "a form set of another class is not listed";
  Activate(u"Pick from the Shelf");
  EXPECT_TRUE(Shows(u"Advanced\\Asker\\Pick a Thing"));
  EXPECT_EQ(ValueOf(u"Shelf"), u"Full");
  Press(ScanCode::kEscape);
  EXPECT_TRUE(Shows(u"Advanced\\Asker"));
  EXPECT_THAT(FocusedTexts(), testing::Contains(u"Pick from the Shelf"));
  EXPECT_THAT(gAsker.answers, testing::ElementsAre(EFI_SUCCESS));

  // The driver's own way out ends its browser, and not the visit.
  Activate(u"Pick from the Shelf");
  Activate(u"Take It");
  EXPECT_TRUE(gPicker.taken);
  EXPECT_TRUE(Shows(u"Advanced\\Asker"));
  EXPECT_TRUE(DoesNotShow(u"Quit without saving?"));
  EXPECT_THAT(gAsker.answers, testing::ElementsAre(EFI_SUCCESS, EFI_SUCCESS));

  Activate(u"Look at the Back");
  EXPECT_EQ(ValueOf(u"Bottles"), u"Empty");
  Press(ScanCode::kEscape);

  // Its own forms, sent from its own page, end with Esc like any others.
  Activate(u"Show Itself");
  EXPECT_TRUE(Shows(u"Advanced\\Asker"));
  EXPECT_EQ(gAsker.answers.size(), 3u) << "the call lasts while its forms are shown";
  Press(ScanCode::kEscape);
  EXPECT_TRUE(Shows(u"Advanced\\Asker"));
  EXPECT_THAT(gAsker.answers, testing::ElementsAre(EFI_SUCCESS, EFI_SUCCESS, EFI_SUCCESS, EFI_SUCCESS));
  Press(ScanCode::kEscape);
  EXPECT_TRUE(Shows(u"Standby Power Saving"));
}

}  // namespace
}  // namespace zentor
