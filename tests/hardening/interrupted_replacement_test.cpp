// A power cut while a profile replaces another on the stick: the next visit finds the file under its name.
#include <gmock/gmock.h>

#include "base/byte_writer.h"
#include "tests/support/profile_page_test.h"
#include "update/file_replacement.h"

namespace zentor {
namespace {

using testing::ElementsAre;

class InterruptedReplacement : public ProfilePageTest {
 protected:
  // At the next visit of the page, the stick holds that file alone, and the page lists it.
  void ExpectFoundAgain(std::u16string_view name, const Bytes& content) {
    OpenPage();
    EXPECT_TRUE(Shows(name));
    EXPECT_THAT(stick.FilePaths(), ElementsAre(name));
    ASSERT_TRUE(stick.FindFile(name));
    EXPECT_EQ(*stick.FindFile(name), content);
  }
};

TEST_F(InterruptedReplacement, ANewProfileCutOffBeforeItTookTheNameTakesItAtTheNextVisit) {
  EnterSetup();
  OpenPage();
  SaveAs(u"a", u"saved successfully");
  Leave();
  Open({u"Tuning"});
  Choose(u"Overclock Tuner", u"Manual");
  OpenPage();

  // The old file has stepped aside, and the new one has not yet got its name.
  stick.CutPowerBeforeRename(2);
  SaveAs(u"a", u"failed to save the profile");
  ASSERT_TRUE(stick.FindFile(u"~zentor.new"));
  const Bytes fresh = *stick.FindFile(u"~zentor.new");
  EXPECT_FALSE(stick.FindFile(u"a.CMO"));
  stick.RestorePower();

  Leave();
  ExpectFoundAgain(u"a.CMO", fresh);
}

TEST_F(InterruptedReplacement, WithoutTheNewContentTheOldFileGetsItsNameBack) {
  const Bytes old = ByteWriter().Ascii("the old profile").Take();
  stick.PutFile(u"~zentor.old", old);
  stick.PutFile(u"~zentor.job", ByteWriter().Utf16z(u"b.CMO").bytes());
  EnterSetup();
  ExpectFoundAgain(u"b.CMO", old);
}

// The record lies on a drive that anybody may have written.
TEST(PendingReplacement, OnlyAWholeRecordOfAPlainNameCounts) {
  const auto record = [](std::u16string_view text) { return ByteWriter().Utf16(text).Take(); };
  EXPECT_EQ(ParsePendingReplacement(record(std::u16string(u"a.CMO\0", 6))), u"a.CMO");
  for (const std::u16string& bad :
       {std::u16string(u"a.CM"), std::u16string(u"\0", 1), std::u16string(u"a\0b\0", 4),
        std::u16string(u"..\\x\0", 5), std::u16string(u"~zentor.new\0", 12),
        std::u16string(300, u'a') + u'\0'}) {
    EXPECT_FALSE(ParsePendingReplacement(record(bad))) << bad.size();
  }
  EXPECT_FALSE(ParsePendingReplacement(ByteWriter().Ascii("abc").bytes()));
}

}  // namespace
}  // namespace zentor
