// A variable that cannot be read is not a missing one. Each read and each listing step of a start-up fails,
// once and for good, over a store that a normal start-up leaves as it is: once, the retry must make the boot
// the normal one; for good, every stored variable must stay as it was or become what the normal boot makes
// of it (BootNext is deleted, for one).
#include <map>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/format.h"
#include "base/text.h"
#include "include/boot_order.h"
#include "include/setup_variables.h"
#include "platform/boot/hot_keys.h"
#include "platform/boot/legacy_groups.h"
#include "sim/variables.h"
#include "tests/platform/boot/boot_test.h"
#include "tests/support/engine_test.h"

namespace zentor {
namespace {

using enum BbsDeviceType;
constexpr uint32_t kDisks = 2;
constexpr uint32_t kInactive = 0;

// Where a boot run in a process of its own leaves what it saw.
constexpr efi::Guid kReportGuid = "5A0C6E2B-94D1-4F3A-B8E7-1C2D3E4F5061"_guid;
constexpr efi::VariableName kReadsReport{u"Reads", kReportGuid};
constexpr efi::VariableName kListingReport{u"Listings", kReportGuid};
constexpr efi::VariableName kStartedReport{u"Started", kReportGuid};

struct Name {
  std::u16string name;
  efi::Guid vendor;
  bool operator==(const Name&) const = default;
};

std::string Describe(const Name& variable) { return Narrow(variable.name); }

// The failures of one run.
struct Failure {
  std::optional<Name> read;
  std::optional<size_t> listingStep;
  bool forGood = false;
};

// By name and vendor.
using Snapshot = std::map<std::u16string, sim::Variable>;

Snapshot NonVolatileVariables() {
  Snapshot store;
  for (sim::Variable& variable : sim::ParseSavedVariables(sim::SaveNonVolatileVariables())) {
    if (variable.vendor == kReportGuid) continue;
    std::u16string key = variable.name + u'/';
    key.append(reinterpret_cast<const char16_t*>(&variable.vendor), sizeof(efi::Guid) / sizeof(char16_t));
    store[key] = std::move(variable);
  }
  return store;
}

std::optional<sim::Variable> Find(const Snapshot& store, const Snapshot::key_type& key) {
  const auto found = store.find(key);
  return found == store.end() ? std::nullopt : std::optional(found->second);
}

class UnreadableBootVariables : public BootTest {
 protected:
  // EFI options 1 to 3, 2 disabled by the user; legacy option 4, whose second disk is disabled; two drivers.
  // The order is not the order of the variables, so that a rebuilt one shows.
  UnreadableBootVariables() {
    PutLoaders({kLoadOptionActive, kInactive, kLoadOptionActive});
    InstallLegacyBios({kHardDisk, kHardDisk});
    PutBootOption(4, LegacyPath(kHardDisk));
    PutBootOrder({3, 4, 1, 2});
    PutLegacyOrder({{kDisks, {1, 0xFF00}}});
    PutVariable(kDisabledDevices, bios.paths[0].bytes());
    for (const char16_t* name : {u"Driver0001", u"Driver0002"})
      PutVariable(Global(name), LoadOption(kLoadOptionActive, name, Nowhere().bytes()));
    PutVariable(variables::kDriverOrder, OrderBytes(Order{2, 1}));
    PutHotKey();
    Store(variables::kBootTimeout, BytesOf(uint16_t{2}));
    Store({u"OsIndications", efi::kGlobalVariableGuid}, BytesOf(uint64_t{0x4}));
    StoreEngineSetup(u"", u"", /*displayMode=*/1);
  }

  // F4 boots option 1.
  static void PutHotKey() {
    const Bytes option = Stored(Global(u"Boot0001"));
    uint32_t crc = 0;
    ASSERT_EQ(gBS->CalculateCrc32(option.data(), option.size(), &crc), EFI_SUCCESS);
    constexpr uint32_t kOneKey = 1u << 30;
    PutVariable(Global(u"Key0000"), ByteWriter().U32(kOneKey).U32(crc).U16(1).U16(0x0E).U16(0).Take());
  }

  // POST up to the first loader, in a process of its own.
  void Boot(const Failure& failure, bool report = false) {
    InEarlierBoot([&](Machine& machine) {
      std::vector<Name> reads;
      std::map<std::u16string, int> readCounts;
      size_t listingSteps = 0;
      sim::OnVariableRead([&](const efi::VariableName& variable) {
        const Name name{std::u16string(variable.name), variable.vendor};
        if (std::ranges::find(reads, name) == reads.end()) reads.push_back(name);
      });
      sim::FailVariableReads([&](const efi::VariableName& variable) {
        if (!failure.read || variable.name != failure.read->name || variable.vendor != failure.read->vendor)
          return EFI_SUCCESS;
        return failure.forGood || readCounts[failure.read->name]++ == 0 ? EFI_DEVICE_ERROR : EFI_SUCCESS;
      });
      sim::FailVariableListing([&] {
        const size_t step = listingSteps++;
        if (!failure.listingStep || step < *failure.listingStep) return EFI_SUCCESS;
        return failure.forGood || step == *failure.listingStep ? EFI_DEVICE_ERROR : EFI_SUCCESS;
      });
      // A boot that starts no loader is told by its report, not by a failure here: a failure in the
      // test's process would fail every later boot too.
      machine.PowerOn();
      const bool booted = machine.RunUntil([this] { return !started.empty(); });
      if (!failure.read && !failure.listingStep) {
        EXPECT_TRUE(booted);
        EXPECT_EQ(gBootHotKeys.size(), 1u);
      }

      sim::OnVariableRead(nullptr);
      sim::FailVariableReads(nullptr);
      sim::FailVariableListing(nullptr);
      ByteWriter names;
      names.U32(report ? reads.size() : 0);  // never empty, which would delete it
      for (const Name& name : report ? reads : std::vector<Name>{}) {
        names.Append(BytesOf(name.vendor)).U16(name.name.size()).Append(std::as_bytes(std::span(name.name)));
      }
      PutVariable(kReadsReport, names.bytes());
      PutVariable(kListingReport, BytesOf(uint64_t{listingSteps}));
      PutVariable(kStartedReport, BytesOf(booted ? started.front() : 0));
    });
  }

  // What the last boot reported; the report is taken out of the store. 0: it reported nothing.
  static int TakeStarted() {
    const int first = static_cast<int>(LoadLittleEndian(Stored(kStartedReport)));
    for (const auto& report : {kStartedReport, kListingReport, kReadsReport}) {
      efi::IgnoreError(efi::DeleteVariable(report));
    }
    return first;
  }
  static size_t ListingSteps() { return LoadLittleEndian(Stored(kListingReport)); }
  static std::vector<Name> Reads() {
    const Bytes report = Stored(kReadsReport);
    std::vector<Name> reads;
    ByteReader in(report);
    for (uint32_t count = in.U32(); in.ok() && count > 0; --count) {
      Name name;
      std::ranges::copy(in.Bytes(sizeof(efi::Guid)), reinterpret_cast<std::byte*>(&name.vendor));
      const uint16_t length = in.U16();
      for (uint16_t i = 0; i < length; ++i) name.name.push_back(static_cast<char16_t>(in.U16()));
      if (in.ok()) reads.push_back(name);
    }
    return reads;
  }
};

// The names of the variables that differ from both `before` and `normal`.
std::string Changed(const Snapshot& before, const Snapshot& normal, const Snapshot& after) {
  std::string changed;
  for (const Snapshot* store : {&before, &normal, &after}) {
    for (const auto& [key, variable] : *store) {
      const auto now = Find(after, key);
      if (now == Find(before, key) || now == Find(normal, key)) continue;
      if (changed.find(Narrow(variable.name)) == std::string::npos) changed += Narrow(variable.name) + " ";
    }
  }
  return changed;
}

TEST_F(UnreadableBootVariables, AStartUpWritesNothingFromWhatItCouldNotRead) {
  Boot({});  // the first boot makes what every boot makes
  TakeStarted();
  Store(Global(u"BootNext"), BytesOf(uint16_t{1}));
  const Bytes saved = sim::SaveNonVolatileVariables();
  const Snapshot before = NonVolatileVariables();

  Boot({}, /*report=*/true);
  const std::vector<Name> reads = Reads();
  const size_t listingSteps = ListingSteps();
  const int normalStart = TakeStarted();
  const Snapshot normal = NonVolatileVariables();
  ASSERT_EQ(normalStart, 1) << "BootNext goes first";
  ASSERT_EQ(Changed(before, before, normal), "BootNext ") << "the store was not settled";
  ASSERT_GT(listingSteps, 0u);

  std::vector<std::pair<std::string, Failure>> cases;
  for (const Name& name : reads) {
    for (const bool forGood : {false, true})
      cases.push_back({Describe(name), {.read = name, .forGood = forGood}});
  }
  // Steps of one listing fail alike, so every third one stands for its neighbours; the last is the one
  // that ends a listing.
  constexpr size_t kListingStride = 3;
  std::vector<size_t> steps;
  for (size_t step = 0; step < listingSteps; step += kListingStride) steps.push_back(step);
  if (steps.back() != listingSteps - 1) steps.push_back(listingSteps - 1);
  for (const size_t step : steps) {
    for (const bool forGood : {false, true}) {
      cases.push_back(
          {Format("listing step %d", static_cast<int>(step)), {.listingStep = step, .forGood = forGood}});
    }
  }
  // A failure here would fail every later boot that runs in a process of its own, so they are gathered.
  std::vector<std::string> faults;
  for (const auto& [what, failure] : cases) {
    sim::RestoreNonVolatileVariables(saved);
    Boot(failure);
    const int firstStarted = TakeStarted();
    const Snapshot after = NonVolatileVariables();
    const std::string changed =
        failure.forGood ? Changed(before, normal, after) : Changed(normal, normal, after);
    if (!changed.empty()) faults.push_back(what + (failure.forGood ? " for good: " : " once: ") + changed);
    if (!failure.forGood && firstStarted != normalStart) faults.push_back(what + " once: another boot");
  }
  EXPECT_THAT(faults, IsEmpty());
}

// A save merges the cached orders with the stored ones and the options' own variables. Each failure must
// leave the store as it was and say so; once the reads work again, the same save stores the user's edits.
class UnreadableAtSave : public BootTest {
 protected:
  static void FailReadsOf(std::u16string_view name) {
    sim::FailVariableReads([name = std::u16string(name)](const efi::VariableName& variable) {
      return variable.name == name ? EFI_DEVICE_ERROR : EFI_SUCCESS;
    });
  }
};

TEST_F(UnreadableAtSave, AnOrderThatCannotBeMergedIsNotSaved) {
  PutLoaders({kLoadOptionActive, kLoadOptionActive, kLoadOptionActive});
  InstallLegacyBios({kHardDisk, kHardDisk});
  PutBootOption(4, LegacyPath(kHardDisk));
  PutBootOrder({1, 2, 3, 4});
  PutLegacyOrder({{kDisks, {0, 1}}});
  LoadOptions();
  const Snapshot before = NonVolatileVariables();

  // The user disables option 1 and the legacy option's first disk.
  ASSERT_EQ(SetQuestionNumber(kBootOrderVariable, 0, 2, gDisabledBootMarker), EFI_SUCCESS);
  SelectLegacyBootGroup(0);
  const size_t firstDisk = CurrentLegacyGroup()->legacyGroupOffset + LegacyDevOrderGroup::kHeaderSize;
  ASSERT_EQ(SetQuestionNumber(kLegacyOrderVariable, firstDisk, 2, gDisabledBootMarker), EFI_SUCCESS);
  const Bytes cachedOrder = gValueCache[kBootOrderVariable];

  for (const char16_t* name : {u"BootOrder", u"Boot0001"}) {
    FailReadsOf(name);
    EXPECT_TRUE(Failed(SaveBootOrder(cachedOrder))) << Narrow(name);
    sim::FailVariableReads(nullptr);
    EXPECT_EQ(Changed(before, before, NonVolatileVariables()), "") << Narrow(name);
  }
  EXPECT_TRUE(Failed(SaveBootOrder({}))) << "the cache could not read the order";
  EXPECT_EQ(Changed(before, before, NonVolatileVariables()), "");
  for (const char16_t* name : {u"BootOrder", u"LegacyDevOrder"}) {
    FailReadsOf(name);
    EXPECT_TRUE(Failed(SaveLegacyDevOrder(gValueCache[kLegacyOrderVariable]))) << Narrow(name);
    sim::FailVariableReads(nullptr);
    EXPECT_EQ(Changed(before, before, NonVolatileVariables()), "") << Narrow(name);
  }

  EXPECT_EQ(SaveBootOrder(cachedOrder), EFI_SUCCESS);
  EXPECT_EQ(SaveLegacyDevOrder(gValueCache[kLegacyOrderVariable]), EFI_SUCCESS);
  EXPECT_FALSE(IsStoredActive(1));
  EXPECT_THAT(ReadBootOrder(), ElementsAre(2, 3, 4, 1));
  EXPECT_THAT(StoredLegacyOrder(), ElementsAre(Order{1, 0xFF00}));
}

}  // namespace
}  // namespace zentor
