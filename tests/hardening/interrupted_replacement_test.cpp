// A power cut while a profile replaces another on the stick: the next visit finds the file under its name.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include "base/byte_writer.h"
#include "base/format.h"
#include "base/text.h"
#include "efi/tables.h"
#include "frontend/file_replacement.h"
#include "tests/support/profile_page_test.h"

namespace zentor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::u16string Record(std::u16string_view name) { return std::u16string(name) + u'\0'; }
Bytes RecordOf(std::u16string_view text) { return ByteWriter().Utf16(text).Take(); }
// The record of this build, which also names what the new content is.
Bytes RecordFor(std::u16string_view name, ByteSpan content) {
  uint32_t crc = 0;
  EXPECT_EQ(gBS->CalculateCrc32(content.data(), content.size(), &crc), EFI_SUCCESS);
  return MakePendingReplacement(name, {.size = content.size(), .crc = crc});
}

class InterruptedReplacement : public ProfilePageTest {
 protected:
  const Bytes old = ByteWriter().Ascii("the old profile").Take();
  const Bytes unfinished = ByteWriter().Ascii("the new profile").Take();
  Bytes fresh;  // what a save of the settings writes
  int saveChanges = 0;

  // As a power cut leaves the stick once the old a.CMO has stepped aside for `unfinished`; without it, as a
  // new file that could not take the name and was removed leaves it.
  void PutStepAside(bool withNew = true) {
    if (withNew) stick.PutFile(u"~zentor.new", unfinished);
    stick.PutFile(u"~zentor.old", old);
    stick.PutFile(u"~zentor.job", RecordOf(Record(u"a.CMO")));
  }
  // The stick holds the old a.CMO and nothing else; the new one is what a save of the settings writes.
  void Prepare() {
    stick.Erase();
    stick.PutFile(u"a.CMO", old);
  }
  // Learns what a whole save that replaces a.CMO writes, and how many changes it makes.
  void LearnTheWholeSave() {
    Prepare();
    const int before = stick.changes();
    SaveAs(u"a", u"saved successfully");
    saveChanges = stick.changes() - before;
    ASSERT_TRUE(stick.FindFile(u"a.CMO"));
    fresh = *stick.FindFile(u"a.CMO");
    ASSERT_NE(fresh, old);
  }

  // F2 with `name`, up to the box that answers it, which the caller closes with Enter: the folder has not
  // been listed again yet.
  void SaveUpToTheAnswer(std::u16string_view name, std::u16string_view answer) {
    Press(efi::ScanCode::kF2);
    Type(name);
    Press(sim::kEnter);
    EXPECT_TRUE(Shows(answer));
  }
  // F2 with `name`, whatever the box says.
  void SaveAnyway(std::u16string_view name) {
    Press(efi::ScanCode::kF2);
    Type(name);
    Press(sim::kEnter);
    Press(sim::kEnter);
  }
  void ListAgain() {
    Leave();
    OpenPage();
  }

  std::vector<std::u16string> ScratchFiles() const {
    std::vector<std::u16string> found;
    for (const std::u16string& path : stick.FilePaths()) {
      if (ToUpper(path).starts_with(u"~ZENTOR.")) found.push_back(path);
    }
    return found;
  }
  // Never neither: one of the two versions is on the stick, under its name or a scratch name.
  void ExpectOldOrNewKept() const {
    bool kept = false;
    for (const char16_t* name : {u"a.CMO", u"~zentor.new", u"~zentor.old"}) {
      const Bytes* content = stick.FindFile(name);
      kept = kept || (content && (*content == old || *content == fresh));
    }
    EXPECT_TRUE(kept) << "both versions are gone";
  }
  void ExpectOldOrNewUnderItsName() const {
    const Bytes* content = stick.FindFile(u"a.CMO");
    EXPECT_TRUE(content && (*content == old || *content == fresh)) << "a.CMO holds neither version";
    EXPECT_THAT(ScratchFiles(), IsEmpty());
  }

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
  fresh = *stick.FindFile(u"~zentor.new");
  EXPECT_FALSE(stick.FindFile(u"a.CMO"));
  stick.RestorePower();

  Leave();
  ExpectFoundAgain(u"a.CMO", fresh);
}

TEST_F(InterruptedReplacement, WithoutTheNewContentTheOldFileGetsItsNameBack) {
  stick.PutFile(u"~zentor.old", old);
  stick.PutFile(u"~zentor.job", ByteWriter().Utf16z(u"b.CMO").bytes());
  EnterSetup();
  ExpectFoundAgain(u"b.CMO", old);
}

// Cuts before and after every change that a save makes: the next listing or save finishes the job, with the
// new content once its record is whole on the stick.
TEST_F(InterruptedReplacement, APowerCutAtAnyStepOfASaveLeavesTheOldOrTheNewFile) {
  EnterSetup();
  OpenPage();
  LearnTheWholeSave();
  for (int cut = 0; cut <= saveChanges; ++cut) {
    for (const bool saveNext : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << "power cut after " << cut << " changes, then a " << (saveNext ? "save" : "listing"));
      Prepare();
      stick.CutPowerAfter(cut);
      SaveAnyway(u"a");
      ExpectOldOrNewKept();
      const Bytes* record = stick.FindFile(u"~zentor.job");
      const Bytes* named = stick.FindFile(u"a.CMO");
      const auto pending = record ? ParsePendingReplacement(*record) : std::nullopt;
      const bool newWins = (pending && pending->name == u"a.CMO") || (named && *named == fresh);
      stick.RestorePower();
      saveNext ? SaveAnyway(u"b") : ListAgain();
      ExpectOldOrNewUnderItsName();
      ASSERT_TRUE(stick.FindFile(u"a.CMO"));
      EXPECT_EQ(*stick.FindFile(u"a.CMO"), newWins ? fresh : old);
    }
  }
}

// After a power cut at any step of a save, the recovery at the next listing or save meets a second power cut,
// or a change that the medium refuses.
TEST_F(InterruptedReplacement, TroubleDuringTheRecoveryLeavesTheOldOrTheNewFile) {
  EnterSetup();
  OpenPage();
  LearnTheWholeSave();
  for (int cut = 0; cut < saveChanges; ++cut) {
    for (const bool powerCut : {true, false}) {
      for (const bool saveNext : {false, true}) {
        for (int second = 1;; ++second) {
          SCOPED_TRACE(testing::Message()
                       << "power cut after " << cut << " changes, then "
                       << (saveNext ? "a save" : "a listing") << " with "
                       << (powerCut ? "a power cut before" : "a refusal of") << " change " << second);
          Prepare();
          stick.CutPowerAfter(cut);
          SaveAnyway(u"a");
          stick.RestorePower();
          powerCut ? stick.CutPowerAfter(second - 1) : stick.FailChange(second);
          const int before = stick.changes();
          saveNext ? SaveAnyway(u"b") : ListAgain();
          const int made = stick.changes() - before;
          ExpectOldOrNewKept();
          stick.RestorePower();
          stick.FailChange(0);
          ListAgain();
          ExpectOldOrNewUnderItsName();
          if (made < second - 1) break;  // it was over before the trouble came
        }
      }
    }
  }
}

// What the recovery cannot finish stays, and so does the record: no later save in that folder may take over
// its scratch files.
TEST_F(InterruptedReplacement, ASaveIsRefusedWhileAnEarlierOneIsUnfinished) {
  EnterSetup();
  OpenPage();
  PutStepAside();
  stick.FailChange(1);  // the new file's rename
  SaveAs(u"b", u"An earlier save in this folder could not be finished");
  EXPECT_FALSE(stick.FindFile(u"b.CMO"));
  Leave();
  ExpectFoundAgain(u"a.CMO", unfinished);
}

// A folder that took the name meanwhile is not ours to move, and is no file that could replace the old one:
// what is left of the replacement stays, and so does the record.
TEST_F(InterruptedReplacement, AFolderInTheWayKeepsBothVersions) {
  EnterSetup();
  for (const bool withNew : {true, false}) {
    SCOPED_TRACE(withNew ? "with the new content" : "without the new content");
    stick.Erase();
    stick.PutFile(u"a.CMO\\notes.txt", unfinished);
    PutStepAside(withNew);
    OpenPage();
    SaveAs(u"b", u"An earlier save in this folder could not be finished");
    Leave();
    std::vector<std::u16string> kept = {u"a.CMO\\notes.txt", u"~zentor.job", u"~zentor.new", u"~zentor.old"};
    if (!withNew) kept.erase(kept.begin() + 2);
    EXPECT_EQ(stick.FilePaths(), kept);
    if (withNew) EXPECT_EQ(*stick.FindFile(u"~zentor.new"), unfinished);
    ASSERT_TRUE(stick.FindFile(u"~zentor.old"));
    EXPECT_EQ(*stick.FindFile(u"~zentor.old"), old);
  }
}

// A record that could not be read may still be whole: it stays for the next visit.
TEST_F(InterruptedReplacement, ARecordThatCouldNotBeReadStays) {
  PutStepAside();
  stick.options.readErrors = true;
  EnterSetup();
  OpenPage();
  EXPECT_THAT(stick.FilePaths(), ElementsAre(u"~zentor.job", u"~zentor.new", u"~zentor.old"));
  stick.options.readErrors = false;
  Leave();
  ExpectFoundAgain(u"a.CMO", unfinished);
}

// A new file without a whole record beside it was cut short before anything was renamed.
TEST_F(InterruptedReplacement, ANewFileWithoutItsRecordIsRemoved) {
  const Bytes part = ByteWriter().Ascii("the new pro").Take();
  EnterSetup();
  const std::optional<Bytes> records[] = {std::nullopt, Bytes(), RecordOf(u"a.C")};
  for (const std::optional<Bytes>& record : records) {
    SCOPED_TRACE(record ? record->size() : -1);
    Prepare();
    stick.PutFile(u"~zentor.new", part);
    if (record) stick.PutFile(u"~zentor.job", *record);
    ExpectFoundAgain(u"a.CMO", old);
    Leave();
  }
}

// A record that names nothing was cut short before anything was renamed, but not while the old content is
// stepped aside: that may be the only copy of a file. So every scratch file stays, and saves there are
// refused.
TEST_F(InterruptedReplacement, ARecordThatNamesNothingBesideTheOldContentKeepsEveryFile) {
  EnterSetup();
  const std::optional<Bytes> records[] = {std::nullopt, Bytes(), RecordOf(u"a.C"),
                                          RecordOf(Record(u"a*.CMO"))};
  for (const std::optional<Bytes>& record : records) {
    for (const bool withNew : {true, false}) {
      SCOPED_TRACE(testing::Message()
                   << (record ? static_cast<int>(record->size()) : -1) << " bytes of record, "
                   << (withNew ? "with" : "without") << " the new content");
      stick.Erase();
      stick.PutFile(u"c.CMO", ByteWriter().Ascii("the profile c").bytes());
      if (withNew) stick.PutFile(u"~zentor.new", unfinished);
      stick.PutFile(u"~zentor.old", old);
      if (record) stick.PutFile(u"~zentor.job", *record);
      const std::vector<std::u16string> kept = stick.FilePaths();
      OpenPage();
      SaveAs(u"b", u"An earlier save in this folder could not be finished");
      SaveAs(u"c", u"An earlier save in this folder could not be finished");
      Leave();
      EXPECT_EQ(stick.FilePaths(), kept);
      ASSERT_TRUE(stick.FindFile(u"~zentor.old"));
      EXPECT_EQ(*stick.FindFile(u"~zentor.old"), old);
    }
  }
}

// FAT refuses these names: no save begins with one, or its record could never be finished and would block
// every later save in the folder; and a record that names one names nothing.
TEST_F(InterruptedReplacement, ANameThatFatRefusesIsRefusedBeforeAnythingIsWritten) {
  EnterSetup();
  OpenPage();
  for (const std::u16string_view name : {u"a*", u"a?", u"a|", u"a\"", u"a<", u"a>"}) {
    SCOPED_TRACE(Narrow(name));
    Prepare();
    const int before = stick.changes();
    SaveAs(name, u"failed to save the profile");
    EXPECT_EQ(stick.changes(), before) << "something was written";
    SaveAs(u"b", u"saved successfully");
    EXPECT_THAT(stick.FilePaths(), ElementsAre(u"a.CMO", u"b.CMO"));
  }
  // Names that the page cannot make, but another caller can.
  ASSERT_EQ(ScanFileSystems(), EFI_SUCCESS);
  for (const std::u16string_view name : {u"a\x01.CMO", u"a\t", u"\x7f\x1f", u"...", u" . ", u"..", u"."}) {
    SCOPED_TRACE(Narrow(name));
    const int before = stick.changes();
    EXPECT_EQ(ReplaceFile(gFileSystemTable, u"fs0:\\", std::u16string(name), old),
              ReplaceResult::kNotWritten);
    EXPECT_EQ(stick.changes(), before) << "something was written";
  }

  Prepare();
  stick.PutFile(u"~zentor.new", unfinished);
  stick.PutFile(u"~zentor.job", RecordOf(Record(u"a*.CMO")));
  Leave();
  OpenPage();
  EXPECT_THAT(stick.FilePaths(), ElementsAre(u"a.CMO"));
  SaveAs(u"b", u"saved successfully");
}

// A read-only profile cannot step aside, so it is not replaced, and the box says so. It took no part in
// the replacement and has long been on the medium: the record goes, and later saves in the folder go on.
TEST_F(InterruptedReplacement, AReadOnlyProfileIsNotReplacedAndBlocksNothing) {
  EnterSetup();
  OpenPage();
  Prepare();
  stick.MakeReadOnly(u"a.CMO");
  SaveAs(u"a", u"failed to save the profile");
  EXPECT_THAT(stick.FilePaths(), ElementsAre(u"a.CMO"));
  EXPECT_EQ(*stick.FindFile(u"a.CMO"), old);
  SaveAs(u"b", u"saved successfully");
  EXPECT_THAT(stick.FilePaths(), ElementsAre(u"a.CMO", u"b.CMO"));
  EXPECT_EQ(*stick.FindFile(u"a.CMO"), old);
}

// The new content that was to replace a read-only profile, left whole with its record by a failed delete or
// a power cut, can never take the name: the old profile stays under it, as after a save that failed, and
// the folder takes saves again.
TEST_F(InterruptedReplacement, ANewContentForAReadOnlyProfileDoesNotBlockTheFolder) {
  EnterSetup();
  OpenPage();
  for (const bool failedDelete : {true, false}) {
    SCOPED_TRACE(failedDelete ? "the new content could not be deleted" : "a power cut");
    Prepare();
    stick.MakeReadOnly(u"a.CMO");
    if (failedDelete) {
      stick.FailCall(sim::Drive::Call::kDelete, 1);
      SaveAs(u"a", u"failed to save the profile");
    } else {
      stick.PutFile(u"~zentor.new", unfinished);
      stick.PutFile(u"~zentor.job", RecordOf(Record(u"a.CMO")));
    }
    ListAgain();
    EXPECT_THAT(stick.FilePaths(), ElementsAre(u"a.CMO"));
    EXPECT_EQ(*stick.FindFile(u"a.CMO"), old);
    SaveAs(u"b", u"saved successfully");
  }
}

// FAT may write a file's size before its data, so a record cut short there can hold what an earlier record
// left in the same place on the stick: here one of a name just as long. It is not the record of the new
// content beside it, which does not take that name.
TEST_F(InterruptedReplacement, AnEarlierRecordLeftWhereACutRecordLiesNamesNothing) {
  EnterSetup();
  OpenPage();
  const Bytes profileB = ByteWriter().Ascii("the profile b").Take();
  Prepare();
  stick.CutPowerBeforeRename(1);
  SaveAnyway(u"b");
  stick.RestorePower();
  ASSERT_TRUE(stick.FindFile(u"~zentor.job"));
  const Bytes earlierRecord = *stick.FindFile(u"~zentor.job");

  stick.Erase();
  stick.PutFile(u"a.CMO", old);
  stick.PutFile(u"b.CMO", profileB);
  stick.PutFile(u"~zentor.new", unfinished);
  stick.PutFile(u"~zentor.job", earlierRecord);
  ListAgain();
  EXPECT_THAT(stick.FilePaths(), ElementsAre(u"a.CMO", u"b.CMO"));
  ASSERT_TRUE(stick.FindFile(u"b.CMO"));
  EXPECT_EQ(*stick.FindFile(u"b.CMO"), profileB);
  EXPECT_EQ(*stick.FindFile(u"a.CMO"), old);
}

// A record that a cut leaves with the data of the record deleted last, here one of a name six characters
// longer: its first part reads as an earlier build's record of that name, which the new content must not
// take.
TEST_F(InterruptedReplacement, ARecordCutWhereALongerNamesRecordLayNamesNothing) {
  EnterSetup();
  OpenPage();
  LearnTheWholeSave();
  stick.options.staleClusters = true;
  const Bytes profileB = ByteWriter().Ascii("the profile bbbbbbb").Take();
  for (int cut = 0; cut <= saveChanges; ++cut) {
    SCOPED_TRACE(testing::Message() << "power cut after " << cut << " changes");
    Prepare();
    SaveAs(u"bbbbbbb", u"saved successfully");
    stick.PutFile(u"bbbbbbb.CMO", profileB);
    stick.CutPowerAfter(cut);
    SaveAnyway(u"a");
    stick.RestorePower();
    ListAgain();
    ASSERT_TRUE(stick.FindFile(u"bbbbbbb.CMO"));
    EXPECT_EQ(*stick.FindFile(u"bbbbbbb.CMO"), profileB);
    ExpectOldOrNewUnderItsName();
  }
  stick.options.staleClusters = false;
}

// Likewise a folder with the profile's name: no old content stepped aside for it, and the new content can
// never take the name.
TEST_F(InterruptedReplacement, ANewContentForAFolderOfTheProfilesNameDoesNotBlockTheFolder) {
  EnterSetup();
  OpenPage();
  for (const bool failedDelete : {true, false}) {
    SCOPED_TRACE(failedDelete ? "the new content could not be deleted" : "a power cut");
    stick.Erase();
    stick.PutFile(u"a.CMO\\notes.txt", old);
    if (failedDelete) {
      stick.FailCall(sim::Drive::Call::kDelete, 1);
      SaveAs(u"a", u"failed to save the profile");
    } else {
      stick.PutFile(u"~zentor.new", unfinished);
      stick.PutFile(u"~zentor.job", RecordOf(Record(u"a.CMO")));
    }
    ListAgain();
    EXPECT_THAT(stick.FilePaths(), ElementsAre(u"a.CMO\\notes.txt"));
    SaveAs(u"b", u"saved successfully");
  }
}

// A medium that refuses to delete the old file or the record answers EFI_WARN_DELETE_FAILURE. The new content
// has its name and its whole record by then, so it is saved: the next listing finishes the job with it.
TEST_F(InterruptedReplacement, AFailedDeleteAfterTheRenameIsStillASave) {
  EnterSetup();
  OpenPage();
  LearnTheWholeSave();
  for (const int refused : {saveChanges - 1, saveChanges}) {
    SCOPED_TRACE(refused);
    Prepare();
    stick.FailChange(refused);
    SaveUpToTheAnswer(u"a", u"saved successfully");
    ASSERT_TRUE(stick.FindFile(u"a.CMO"));
    EXPECT_EQ(*stick.FindFile(u"a.CMO"), fresh);
    Press(sim::kEnter);
    Leave();
    ExpectFoundAgain(u"a.CMO", fresh);
  }
}

// The failures that a firmware's file system answers besides EFI_NOT_FOUND, which alone says that a file is
// not there.
constexpr Status kFailures[] = {EFI_DEVICE_ERROR, EFI_NO_MEDIA, EFI_ACCESS_DENIED, EFI_OUT_OF_RESOURCES};

// A record that could not be opened may be there and whole, or not be there at all: a save of another file
// leaves the scratch files alone, and says that nothing was saved, which is true either way.
TEST_F(InterruptedReplacement, ARecordThatCouldNotBeOpenedStays) {
  EnterSetup();
  OpenPage();
  for (const bool recorded : {true, false}) {
    for (const Status failure : kFailures) {
      SCOPED_TRACE(testing::Message() << (recorded ? "a record, " : "no record, ") << Format("%r", failure));
      stick.Erase();
      if (recorded) PutStepAside();
      stick.FailCall(sim::Drive::Call::kOpen, 1, failure);  // the record's
      SaveUpToTheAnswer(u"b", u"failed to save the profile");
      if (recorded) {
        EXPECT_THAT(stick.FilePaths(), ElementsAre(u"~zentor.job", u"~zentor.new", u"~zentor.old"));
        ASSERT_TRUE(stick.FindFile(u"~zentor.new"));
        EXPECT_EQ(*stick.FindFile(u"~zentor.new"), unfinished);
      } else {
        EXPECT_THAT(stick.FilePaths(), IsEmpty());
      }
      Press(sim::kEnter);
      if (!recorded) continue;
      // The listing after the save finishes the earlier one.
      EXPECT_THAT(stick.FilePaths(), ElementsAre(u"a.CMO"));
      ASSERT_TRUE(stick.FindFile(u"a.CMO"));
      EXPECT_EQ(*stick.FindFile(u"a.CMO"), unfinished);
    }
  }
}

// The old content goes only once the medium has confirmed the new name; else it stays, with the record, for
// the next listing, which makes the new content final as the save said.
TEST_F(InterruptedReplacement, AFailedLastFlushKeepsTheOldContentUntilTheNextListing) {
  EnterSetup();
  OpenPage();
  LearnTheWholeSave();
  Prepare();
  stick.FailCall(sim::Drive::Call::kFlush, 3);  // after the content's and the record's: the new name's
  SaveUpToTheAnswer(u"a", u"saved successfully");
  EXPECT_THAT(stick.FilePaths(), ElementsAre(u"a.CMO", u"~zentor.job", u"~zentor.old"));
  ASSERT_TRUE(stick.FindFile(u"~zentor.old"));
  EXPECT_EQ(*stick.FindFile(u"~zentor.old"), old);
  Press(sim::kEnter);
  Leave();
  ExpectFoundAgain(u"a.CMO", fresh);
}

// The recovery too removes the old content only once the medium has confirmed that the new one has the name,
// whether it gives the name itself or finds it given.
TEST_F(InterruptedReplacement, TheRecoveryKeepsTheOldContentUntilTheNewNameIsConfirmed) {
  EnterSetup();
  for (const bool renamed : {false, true}) {
    SCOPED_TRACE(renamed ? "renamed before" : "renamed by the recovery");
    stick.Erase();
    PutStepAside(!renamed);
    if (renamed) stick.PutFile(u"a.CMO", unfinished);
    stick.FailCall(sim::Drive::Call::kFlush, 1);
    OpenPage();
    EXPECT_THAT(stick.FilePaths(), ElementsAre(u"a.CMO", u"~zentor.job", u"~zentor.old"));
    ASSERT_TRUE(stick.FindFile(u"~zentor.old"));
    EXPECT_EQ(*stick.FindFile(u"~zentor.old"), old);
    Leave();
    ExpectFoundAgain(u"a.CMO", unfinished);
    Leave();
  }
}

constexpr const char* kCallNames[] = {"OpenVolume", "Open",  "GetInfo", "SetInfo", "Get/SetPosition",
                                      "Read",       "Write", "Flush",   "Delete"};
static_assert(std::size(kCallNames) == std::size(sim::Drive::kCalls));

// What the stick holds, by path.
using Files = std::map<std::u16string, Bytes>;

// Every call that a save or a listing makes fails once, or from then on, on a stick in each state that a
// power cut leaves while a.CMO is replaced, with b.CMO beside it. The parameters: the state's place in
// `states`, whether a save of b.CMO follows, or a listing, and whether the call fails for good.
class SingleFailure : public InterruptedReplacement,
                      public testing::WithParamInterface<std::tuple<int, bool, bool>> {
 protected:
  struct State {
    const char* name;
    Files files;
    bool newWins;  // the replacement of a.CMO ends with the new content
  };
  const Bytes newA = ByteWriter().Ascii("the new profile a").Take();
  const Bytes oldB = ByteWriter().Ascii("the old profile b").Take();
  // As this build writes it; earlier records are taken as before, which the tests above show.
  const Bytes record = RecordFor(u"a.CMO", newA);
  const State states[9] = {
      // as many as the instantiation below has
      {"none", {{u"a.CMO", old}}, false},
      {"created", {{u"a.CMO", old}, {u"~zentor.new", {}}}, false},
      {"written", {{u"a.CMO", old}, {u"~zentor.new", newA}}, false},
      {"recorded", {{u"a.CMO", old}, {u"~zentor.new", newA}, {u"~zentor.job", {}}}, false},
      {"half recorded",
       {{u"a.CMO", old}, {u"~zentor.new", newA}, {u"~zentor.job", Bytes(record.begin(), record.begin() + 4)}},
       false},
      {"named", {{u"a.CMO", old}, {u"~zentor.new", newA}, {u"~zentor.job", record}}, true},
      {"aside", {{u"~zentor.old", old}, {u"~zentor.new", newA}, {u"~zentor.job", record}}, true},
      {"renamed", {{u"~zentor.old", old}, {u"a.CMO", newA}, {u"~zentor.job", record}}, true},
      {"removed", {{u"a.CMO", newA}, {u"~zentor.job", record}}, true},
  };

  void Put(const State& state) {
    stick.Erase();
    stick.PutFile(u"b.CMO", oldB);
    for (const auto& [path, content] : state.files) stick.PutFile(path, content);
  }
  Files Held() const {
    Files held;
    for (const std::u16string& path : stick.FilePaths()) held[path] = *stick.FindFile(path);
    return held;
  }
  static bool Holds(const Files& files, const Bytes& content) {
    return std::ranges::any_of(files, [&](const auto& file) { return file.second == content; });
  }

  enum class Answer { kNone, kSaved, kNotSaved, kEarlierUnfinished, kCannotCreate };
  // A save of b.CMO, or a listing of the folder; what the page said of a save.
  Answer Step(const State& state, bool save) {
    if (!save) {
      ListAgain();
      return Answer::kNone;
    }
    Press(efi::ScanCode::kF2);
    Type(u"b");
    Press(sim::kEnter);
    const Answer answer =
        Shows(u"saved successfully")                                     ? Answer::kSaved
        : Shows(u"failed to save the profile")                           ? Answer::kNotSaved
        : Shows(u"An earlier save in this folder could not be finished") ? Answer::kEarlierUnfinished
        : Shows(u"NTFS") || Shows(u"write-protected") || Shows(u"cannot be found") ? Answer::kCannotCreate
                                                                                   : Answer::kNone;
    EXPECT_NE(answer, Answer::kNone) << "no answer";
    ExpectNothingLost(state, answer);
    if (answer == Answer::kEarlierUnfinished)
      EXPECT_FALSE(ScratchFiles().empty()) << "no earlier save left anything";
    Press(sim::kEnter);
    return answer;
  }
  std::array<int, std::size(sim::Drive::kCalls)> Calls() const {
    std::array<int, std::size(sim::Drive::kCalls)> calls;
    for (size_t kind = 0; kind < calls.size(); ++kind) calls[kind] = stick.calls(sim::Drive::kCalls[kind]);
    return calls;
  }

  // Some version of either file is on the stick, and a save that said it wrote b.CMO did.
  void ExpectNothingLost(const State& state, Answer answer) const {
    const Files held = Held();
    EXPECT_TRUE(Holds(held, state.newWins ? newA : old)) << "a.CMO is lost";
    EXPECT_TRUE(Holds(held, oldB) || Holds(held, fresh)) << "b.CMO is lost";
    if (answer == Answer::kSaved) EXPECT_TRUE(held.contains(u"b.CMO") && held.at(u"b.CMO") == fresh);
    if (answer == Answer::kEarlierUnfinished || answer == Answer::kCannotCreate)
      EXPECT_FALSE(Holds(held, fresh)) << "something was saved";
  }
  // After a listing without trouble, each file is under its name and nothing else is on the stick: b.CMO with
  // the new content exactly when the save said so.
  void ExpectEachUnderItsName(const State& state, Answer answer) const {
    const Files expected = {{u"a.CMO", state.newWins ? newA : old},
                            {u"b.CMO", answer == Answer::kSaved ? fresh : oldB}};
    EXPECT_EQ(Held(), expected);
  }
};

TEST_P(SingleFailure, LosesNothingAndAnswersTruly) {
  const auto [place, save, forGood] = GetParam();
  const State& state = states[place];
  SCOPED_TRACE(testing::Message() << "state " << state.name << ", then " << (save ? "a save" : "a listing"));
  EnterSetup();
  OpenPage();
  LearnTheWholeSave();
  Put(state);
  const auto before = Calls();
  Step(state, save);
  const auto after = Calls();
  for (size_t kind = 0; kind < after.size(); ++kind) {
    for (int call = 1; call <= after[kind] - before[kind]; ++call) {
      const Status failure = kFailures[call % std::size(kFailures)];
      SCOPED_TRACE(testing::Message()
                   << "call " << call << " of " << kCallNames[kind] << (forGood ? " and every later one" : "")
                   << " fails with " << Format("%r", failure));
      Put(state);
      stick.FailCall(sim::Drive::kCalls[kind], call, failure, forGood);
      const Answer answer = Step(state, save);
      ExpectNothingLost(state, answer);
      stick.FailCall(sim::Drive::kCalls[kind], 0);
      ListAgain();
      ExpectEachUnderItsName(state, answer);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachState, SingleFailure,
                         testing::Combine(testing::Range(0, 9), testing::Bool(), testing::Bool()));

// The record lies on a drive that anybody may have written.
TEST(PendingReplacement, OnlyAWholeRecordOfAPlainNameCounts) {
  const auto record = [](std::u16string_view text) { return ByteWriter().Utf16(text).Take(); };
  const auto earlier = ParsePendingReplacement(record(std::u16string(u"a.CMO\0", 6)));
  ASSERT_TRUE(earlier);
  EXPECT_EQ(earlier->name, u"a.CMO");
  EXPECT_FALSE(earlier->content);
  const ReplacedContent content{.size = 0x123456789, .crc = 0xCAFEF00D};
  const Bytes whole = MakePendingReplacement(u"b.CMO", content);
  const auto ours = ParsePendingReplacement(whole);
  ASSERT_TRUE(ours);
  EXPECT_EQ(ours->name, u"b.CMO");
  EXPECT_EQ(ours->content, content);
  for (size_t cut = 1; cut < whole.size(); ++cut)
    EXPECT_FALSE(ParsePendingReplacement(ByteSpan(whole).first(cut)) && cut != 12) << cut;
  for (const std::u16string& bad : {std::u16string(u"a.CM"),
                                    std::u16string(u"\0", 1),
                                    std::u16string(u"a\0b\0", 4),
                                    std::u16string(u"..\\x\0", 5),
                                    std::u16string(u"~zentor.new\0", 12),
                                    Record(u"~ZENTOR.JOB"),
                                    Record(u"~Zentor.Old"),
                                    Record(u"~zentor.job."),
                                    Record(u"~zentor.old "),
                                    Record(u" ~zentor.new"),
                                    Record(u"~ZENTOR.NEW. ."),
                                    std::u16string(300, u'a') + u'\0',
                                    Record(u"a*.CMO"),
                                    Record(u"a?"),
                                    Record(u"a|b"),
                                    Record(u"<a>"),
                                    Record(u"\"a\""),
                                    Record(u"a\x01"),
                                    Record(u"a\x1f.CMO"),
                                    Record(u"..."),
                                    Record(u" "),
                                    Record(u". .")}) {
    EXPECT_FALSE(ParsePendingReplacement(record(bad))) << bad.size();
  }
  EXPECT_FALSE(ParsePendingReplacement(ByteWriter().Ascii("abc").bytes()));
}

}  // namespace
}  // namespace zentor
