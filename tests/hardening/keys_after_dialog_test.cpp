// After a dialog or pop-up closes, the keys go back to where the focus was before it opened, also when a
// click on a button of the top bar opened it.
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using enum efi::ScanCode;
using testing::Contains;

class KeysAfterDialogTest : public SetupTest, public testing::WithParamInterface<const char16_t*> {
 protected:
  void OnMainTab() {
    EnterSetup();
    OpenTab(u"Main");
    FocusRow(u"System Language");
    ASSERT_THAT(FocusedTexts(), Contains(u"System Language"));
  }
};

TEST_P(KeysAfterDialogTest, AClickInTheTopBarLeavesTheKeysOnThePage) {
  OnMainTab();
  Click(GetParam());
  Press(kEscape);
  EXPECT_THAT(FocusedTexts(), Contains(u"System Language"));
  Press(kDown);
  EXPECT_THAT(FocusedTexts(), Contains(u"Security"));
}

INSTANTIATE_TEST_SUITE_P(, KeysAfterDialogTest, testing::Values(u"Hot Keys", u"English"));

TEST_F(KeysAfterDialogTest, AHotKeyDialogGivesTheKeysBackToo) {
  OnMainTab();
  Press(kF1);
  Press(kEscape);
  EXPECT_THAT(FocusedTexts(), Contains(u"System Language"));
  Press(kDown);
  EXPECT_THAT(FocusedTexts(), Contains(u"Security"));
}

}  // namespace
}  // namespace zentor
