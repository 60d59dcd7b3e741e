// BootNext names the option of one start. It is deleted before that option is booted, and one that cannot
// be deleted is not booted, or every start would boot it again; the boot order goes on either way.
#include "sim/variables.h"
#include "tests/support/engine_test.h"

namespace zentor {
namespace {

using testing::ElementsAre;

constexpr efi::VariableName kBootNext{u"BootNext", efi::kGlobalVariableGuid};
// Where a start in a process of its own leaves the loaders that it started.
constexpr efi::VariableName kStartedReport{u"Started", "6D1F3A52-8C47-4E0B-9A21-5B7C3E9D0F14"_guid};

class RefusedBootNextDelete : public EngineTest {
 protected:
  RefusedBootNextDelete() {
    for (const char* name : {"A", "B", "C"}) AddBootDrive(name);
    Store(variables::kBootTimeout, BytesOf(uint16_t{0}));
    Store(kBootNext, BytesOf(uint16_t{3}));
  }

  // One start, in a process of its own, up to the loaders of the boot order; the first loaders it started.
  static std::vector<std::string> Start(bool refuseDelete) {
    InEarlierBoot([refuseDelete](Machine& machine) {
      sim::OnVariableWrite([refuseDelete](const efi::VariableName& variable) {
        return refuseDelete && variable.name == kBootNext.name && variable.vendor == kBootNext.vendor
                   ? EFI_DEVICE_ERROR
                   : EFI_SUCCESS;
      });
      machine.PowerOn();
      ASSERT_TRUE(machine.RunUntil([] { return LoadersStarted().size() >= 3; }));
      sim::OnVariableWrite(nullptr);
      std::string started;
      for (const std::string& loader : std::span(LoadersStarted()).first(3)) started += loader;
      Store(kStartedReport, std::as_bytes(std::span(started)));
    });
    std::vector<std::string> started;
    for (const std::byte loader : Stored(kStartedReport)) started.emplace_back(1, static_cast<char>(loader));
    IgnoreError(efi::DeleteVariable(kStartedReport));
    return started;
  }
};

TEST_F(RefusedBootNextDelete, BootsTheOptionOnlyOnceItIsDeletedAndTheOrderInAnyCase) {
  struct Case {
    const char* what;
    bool refused[2];  // in the first start and the second
    std::vector<std::string> started[2];
    bool leftStored;
  };
  const Case cases[] = {
      {"never refused", {false, false}, {{"C", "A", "B"}, {"A", "B", "C"}}, false},
      {"refused once", {true, false}, {{"A", "B", "C"}, {"C", "A", "B"}}, false},
      {"refused for good", {true, true}, {{"A", "B", "C"}, {"A", "B", "C"}}, true},
  };
  const Bytes saved = sim::SaveNonVolatileVariables();
  for (const Case& test : cases) {
    sim::RestoreNonVolatileVariables(saved);
    for (int start = 0; start < 2; ++start) {
      EXPECT_EQ(Start(test.refused[start]), test.started[start]) << test.what << ", start " << start + 1;
    }
    EXPECT_EQ(efi::ReadStoredValue<uint16_t>(kBootNext).found(), test.leftStored) << test.what;
  }
}

}  // namespace
}  // namespace zentor
