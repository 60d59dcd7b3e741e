// A REFRESH_ID event group that a timer signals while the loop is writing a value: the event may only mark
// the question, which the loop reads again afterwards.
#include "efi/event.h"
#include "engine/config_callbacks.h"
#include "include/form_set_updates.h"
#include "tests/engine/ifr/form_test.h"

namespace zentor {
namespace {

constexpr Guid kGroup = "0A1B2C3D-7777-4222-8333-444455556666"_guid;

class RefreshIdTimerTest : public FormTest {
 protected:
  RefreshIdTimerTest() {
    LoadForm([&] {
      Byte(u"Live", 0, efi::kIfrQuestionCallback, [&] { ifr.RefreshOn(kGroup); });
      setting = Byte(u"Setting", 1, efi::kIfrQuestionCallback);
    });
  }

  static void EFIAPI SignalGroup(efi::EventHandle, void*) { efi::SignalEventGroup(kGroup); }

  board::QuestionId setting = 0;
};

TEST_F(RefreshIdTimerTest, TheEventWaitsForTheLoopInsteadOfEnteringTheDriverAndTheCache) {
  int depth = 0;
  bool nested = false;
  uint64_t liveDuringWrite = 0;
  forms.onCallback = [&](TestForms::Call& call) {
    nested |= ++depth > 1;
    // A driver that takes its time, long enough for the timer to fire.
    if (call.question == setting && call.action == efi::BrowserAction::kChanging) {
      IgnoreError(gBS->Stall(50'000));
      liveDuringWrite = ValueOf(u"Live");
    }
    --depth;
    return EFI_SUCCESS;
  };
  forms.Store(0, {5});
  const efi::Event timer = efi::Event::Timer(efi::TimerDelay::kPeriodic, efi::Milliseconds(10), SignalGroup);
  ASSERT_TRUE(timer);

  Set(u"Setting", 3);
  EXPECT_EQ(InvokeConfigCallback(forms.Control(u"Setting"), CallbackKind::kChange), EFI_SUCCESS);
  EXPECT_FALSE(nested) << "the event called the driver from inside its own callback";
  EXPECT_EQ(liveDuringWrite, 0u) << "the event wrote the cache in the middle of the write";
  EXPECT_EQ(ValueOf(u"Live"), 0u);

  RefreshSignalledControls();
  EXPECT_EQ(ValueOf(u"Live"), 5u);
  EXPECT_EQ(ValueOf(u"Setting"), 3u);
}

}  // namespace
}  // namespace zentor
