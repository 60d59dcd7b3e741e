// The defaults key at the user level changes what the user may change, and nothing that an access class keeps
// from the user.
#include "engine/defaults.h"
#include "engine/hooks.h"
#include "engine/question_values.h"
#include "include/passwords.h"
#include "tests/support/engine_test.h"
#include "tests/support/test_forms.h"

namespace zentor {
namespace {

class UserLevelDefaults : public EngineTest {};

TEST_F(UserLevelDefaults, OtherDriversQuestionsAreDefaultedButClosedOnesAreNot) {
  machine.LoadDriver();
  TestForms forms;
  forms.ifr.Form(1, u"Form", [&] {
    forms.ifr.Numeric({u"Guard", {}, forms.store.At(0)}, {.maximum = 9, .standard = 5});
  });
  forms.Open();
  for (const AccessLevel level : {ACCESS_LEVEL_USER, ACCESS_LEVEL_ADMIN}) {
    // The other driver's question has no class, so the user may edit it; this one is greyed for the user.
    ASSERT_EQ(SetControlNumber(Control(u"Security Device Support"), 0), EFI_SUCCESS);
    ASSERT_EQ(SetControlNumber(forms.Control(u"Guard"), 2), EFI_SUCCESS);
    ASSERT_EQ(SetControlNumber(Control(u"SMBus Address"), 0x20), EFI_SUCCESS);
    gAccessLevel = level;
    RunLoadDefaultsHook(gStdDefaultsCache);
    EXPECT_EQ(GetControlNumber(forms.Control(u"Guard")), 5) << "level " << static_cast<int>(level);
    EXPECT_EQ(GetControlNumber(Control(u"SMBus Address")), 0x1F) << "level " << static_cast<int>(level);
    EXPECT_EQ(GetControlNumber(Control(u"Security Device Support")), level == ACCESS_LEVEL_USER ? 0 : 1)
        << "level " << static_cast<int>(level);
  }
}

}  // namespace
}  // namespace zentor
