// Esc in the flash utility's first question takes back the choice to update, not the choice of a method.
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using enum efi::ScanCode;

using FlashMethodEscapeTest = SetupTest;

TEST_F(FlashMethodEscapeTest, GoesBackToWhereTheUtilityWasOpened) {
  EnterSetup();
  Open({u"Tool", u"Zentor Brevo Flash Utility"});
  ASSERT_TRUE(Shows(u"Please select the BIOS update method."));
  Press(kEscape);
  EXPECT_TRUE(DoesNotShow(u"Please select the BIOS update method."));
  EXPECT_TRUE(DoesNotShow(u"Storage Device(s)"));
  EXPECT_TRUE(Shows(u"Zentor Brevo Flash Utility")) << "the Tool tab again";

  Click(u"Zentor Brevo Flash Utility");
  ASSERT_TRUE(Shows(u"Please select the BIOS update method."));
  Press({sim::kEnter, sim::kEnter});
  EXPECT_TRUE(Shows(u"Storage Device(s)"));
}

}  // namespace
}  // namespace zentor
