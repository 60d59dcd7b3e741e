// The fixture for the user-profile page, opened from the Tool tab with a USB stick in place.
#pragma once

#include "sim/drive.h"
#include "tests/support/setup_test.h"

namespace zentor {

class ProfilePageTest : public SetupTest {
 protected:
  void OpenPage() {
    Open({u"Tool", u"Zentor User Profile"});
    ASSERT_TRUE(Shows(u"[F2] Save as a new *.CMO file"));
  }

  // F2, with Ctrl for the settings list, and `answer` in the message that follows.
  void SaveAs(std::u16string_view name, std::u16string_view answer, uint32_t modifiers = 0) {
    Press({{efi::ScanCode::kF2, modifiers}});
    Type(name);
    Press(sim::kEnter);
    EXPECT_TRUE(Shows(answer));
    Press(sim::kEnter);
  }

  void Leave() {
    Press(efi::ScanCode::kEscape);
    ASSERT_TRUE(Shows(u"Do you want to exit Zentor User Profile?"));
    Click(u"Yes");
  }

  sim::Drive& stick = sim::AddDrive();
};

}  // namespace zentor
