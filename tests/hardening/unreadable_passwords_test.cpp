// Passwords that cannot be read are installed and match nothing: the prompt comes up, says why, and lets
// nobody past; and the engine's setup variable is never completed over them.
#include "data/string_ids.h"
#include "efi/handles.h"
#include "engine/post_state.h"
#include "include/passwords.h"
#include "include/protocols/ui_provider.h"
#include "sim/variables.h"
#include "tests/support/engine_test.h"

namespace zentor {
namespace {

using efi::ScanCode;

// With a byte of 1 stored here, POST asks for a password before it boots; rows without it meet the
// prompt only on the way into setup.
constexpr efi::VariableName kCheckUserPassword{u"CheckUserPSW", "EF08280A-BC68-491B-AB3B-592562DAE583"_guid};

enum class Failure { kOnce, kForGood };

// Makes reads of the engine's setup variable fail from this call on, so whatever a test stores or
// snapshots must come first. The hook stays in place until FailVariableReads(nullptr).
void FailEngineSetupReads(Failure failure) {
  // Static because the hook outlives this call; it is cleared each time so that an earlier test's
  // failure does not use up this one's.
  static bool failed = false;
  failed = false;
  sim::FailVariableReads([failure](const efi::VariableName& variable) {
    if (variable.name != variables::kEngineSetup.name || variable.vendor != variables::kEngineSetup.vendor)
      return EFI_SUCCESS;
    // std::exchange hands back the old flag: the first matching read gets false and goes on to the
    // error, the second gets true and succeeds. For kForGood the flag is not touched.
    if (failure == Failure::kOnce && std::exchange(failed, true)) return EFI_SUCCESS;
    return EFI_DEVICE_ERROR;
  });
}

struct Prompt {
  const char* name;
  std::u16string_view user, admin;
  bool demandedAtPost;
  // One of the row's own stored passwords, so a refusal comes from the failed read and not from a
  // wrong entry.
  std::u16string_view typed;
};

class UnreadablePasswords : public EngineTest, public testing::WithParamInterface<Prompt> {
 protected:
  UnreadablePasswords() { AddBootDrive("A"); }

  void PowerOnFailing(Failure failure) {
    const Prompt& prompt = GetParam();
    StoreEngineSetup(prompt.user, prompt.admin);
    if (prompt.demandedAtPost) Store(kCheckUserPassword, MakeBytes({1}), efi::kNvBs);
    // The snapshot is taken before reads begin to fail, as the later comparison needs the real
    // bytes.
    stored_ = Stored(variables::kEngineSetup);
    FailEngineSetupReads(failure);
    machine.PowerOn();
    // Nothing is asked at POST in this case, so Delete heads for setup to bring the prompt up.
    if (!prompt.demandedAtPost) machine.Press(ScanCode::kDelete);
  }
  bool Boots() {
    return machine.RunUntil([] { return !LoadersStarted().empty(); });
  }
  void ExpectStoredPasswordsKept() {
    // Reads must work again before the variable is compared with the snapshot.
    sim::FailVariableReads(nullptr);
    EXPECT_EQ(Stored(variables::kEngineSetup), stored_);
  }

  Bytes stored_;
};

TEST_P(UnreadablePasswords, LetNobodyPast) {
  PowerOnFailing(Failure::kForGood);
  ASSERT_TRUE(ConsoleShows("Enter Password"));
  EXPECT_TRUE(ConsoleShows("The stored password cannot be read."));
  for (int tries = 0; tries < 3; ++tries) {
    machine.Type(GetParam().typed);
    // The first Enter submits the text and the second answers the message, so that the next round
    // can type again.
    machine.Press(sim::kEnter);
    EXPECT_TRUE(ConsoleShows("Invalid Password"));
    machine.Press(sim::kEnter);
  }
  EXPECT_FALSE(Boots());
  EXPECT_EQ(gAccessLevel, ACCESS_LEVEL_NONE);
  EXPECT_TRUE(ConsoleShows("The stored password cannot be read."));
  ExpectStoredPasswordsKept();
}

// Tried once more, a read that failed once is as good as one that did not.
TEST_P(UnreadablePasswords, ThatFailedOnceAreReadAgain) {
  PowerOnFailing(Failure::kOnce);
  ASSERT_TRUE(ConsoleShows("Enter Password"));
  machine.Type(GetParam().typed);
  machine.Press(sim::kEnter);
  EXPECT_TRUE(machine.RunUntil([] { return gAccessLevel != ACCESS_LEVEL_NONE; }));
  // The same password leads to different places: past the POST prompt the boot goes on, past the
  // other one setup runs.
  EXPECT_TRUE(GetParam().demandedAtPost ? Boots() : machine.RunUntil([] { return gSetupRunning; }));
  ExpectStoredPasswordsKept();
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadablePasswords,
                         testing::Values(Prompt{"AtPost", u"user", u"", true, u"user"},
                                         Prompt{"AtPostWithBoth", u"user", u"admin", true, u"admin"},
                                         Prompt{"AtSetupEntry", u"", u"admin", false, u"admin"}),
                         [](const auto& info) { return std::string(info.param.name); });

using UnreadablePasswordStore = EngineTest;

// The setup variable is completed when it is missing or short; one that cannot be read holds passwords.
TEST_F(UnreadablePasswordStore, AnEngineSetupVariableThatCannotBeReadIsNotCompletedOverThePasswords) {
  AddBootDrive("A");
  StoreEngineSetup(u"", u"admin");
  const Bytes stored = Stored(variables::kEngineSetup);
  static int writes = 0;
  // Hooked after StoreEngineSetup, so the test's own write is not counted.
  sim::OnVariableWrite([](const efi::VariableName& variable) {
    writes += variable.name == variables::kEngineSetup.name;
    return EFI_SUCCESS;
  });
  FailEngineSetupReads(Failure::kForGood);
  machine.PowerOn();
  // Only an admin password is stored and POST is not told to ask, so the boot runs through and the
  // engine has had its chance to write before the count is judged.
  EXPECT_TRUE(machine.RunUntil([] { return !LoadersStarted().empty(); }));
  sim::FailVariableReads(nullptr);
  // The count also catches a write of identical bytes, which the comparison below would miss.
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(Stored(variables::kEngineSetup), stored);
}

// A provider that would check a password that nobody could read is not asked; the prompt goes through its
// steps and accepts nothing.
TEST_F(UnreadablePasswordStore, AProviderIsNotTrustedWithAPasswordThatCannotBeRead) {
  // Static because the provider's lambdas become plain function pointers and cannot capture.
  static std::vector<uint16_t> messages;
  // CheckPassword grants admin to whatever is entered, and the text supplied is "a", which is
  // neither stored password. If the engine asked this provider, gAccessLevel would become
  // ACCESS_LEVEL_ADMIN and the check at the end would fail.
  static UiProviderProtocol provider = {
      .ReadPasswordText =
          [](char16_t* buffer, uint64_t, uint64_t, uint64_t, uint64_t*) EFIAPI {
            buffer[0] = u'a';
            buffer[1] = 0;
            return EFI_SUCCESS;
          },
      .OpenPasswordBox = [](uint16_t, uint64_t, uint64_t* column, uint64_t* row)
                             EFIAPI { *column = *row = 10; },
      .ShowPasswordMessage = [](uint64_t, uint16_t id, uint64_t, uint64_t, bool)
                                 EFIAPI { messages.push_back(id); },
      .Initialize = [](efi::Handle, efi::SystemTable*) EFIAPI { return EFI_SUCCESS; },
      .SetData = [](UiProviderData, uint64_t, void*, void*) EFIAPI { return EFI_SUCCESS; },
      .CheckPassword = [](PasswordCheckMode, uint64_t*, uint64_t*)
                           EFIAPI -> uint32_t { return static_cast<uint32_t>(ACCESS_LEVEL_ADMIN); }};
  ASSERT_EQ(efi::Install(provider), EFI_SUCCESS);
  AddBootDrive("A");
  StoreEngineSetup(u"user", u"admin");
  Store(kCheckUserPassword, MakeBytes({1}), efi::kNvBs);
  FailEngineSetupReads(Failure::kForGood);
  machine.PowerOn();
  EXPECT_FALSE(machine.RunUntil([] { return !LoadersStarted().empty(); }));
  EXPECT_EQ(gAccessLevel, ACCESS_LEVEL_NONE);
  // The reason reaches the user through the provider's own ShowPasswordMessage, so it is looked
  // for among the recorded ids and not on the console.
  EXPECT_THAT(messages, testing::Contains(static_cast<uint16_t>(StringId::kStoredPasswordUnreadable)));
}

}  // namespace
}  // namespace zentor
