#include "tests/support/engine_test.h"

#include <deque>

#include "base/byte_writer.h"
#include "base/text.h"
#include "efi/event.h"
#include "engine/config_callbacks.h"
#include "engine/defaults.h"
#include "engine/ifr/table_builder.h"
#include "include/boot_options.h"
#include "include/passwords.h"
#include "include/string_lookup.h"
#include "sim/drive.h"
#include "sim/images.h"
#include "sim/text_screen.h"

namespace zentor {
namespace {

std::vector<std::string> gLoadersStarted;
std::deque<int> gMilestoneCounts;

}  // namespace

Bytes MakeBytes(std::initializer_list<uint8_t> values) { return ToBytes(std::as_bytes(std::span(values))); }

void Store(const efi::VariableName& variable, ByteSpan value, uint32_t attributes) {
  IgnoreError(efi::DeleteVariable(variable));
  ASSERT_EQ(efi::WriteVariable(variable, attributes, value), EFI_SUCCESS);
}

void StoreEngineSetup(std::u16string_view user, std::u16string_view admin, uint8_t displayMode) {
  constexpr size_t kFieldSize = sizeof(EngineSetupData::userPassword);
  ByteWriter value;
  value.Append(EncodePasswordCopy(user, kFieldSize))
      .Append(EncodePasswordCopy(admin, kFieldSize))
      .U8(displayMode);
  Store(variables::kEngineSetup, value.bytes(), efi::kNvBs);
}

void AddBootDrive(const std::string& name) {
  const Bytes loader = sim::MakeImage(name, [name](efi::Handle) {
    gLoadersStarted.push_back(name);
    return EFI_ABORTED;
  });
  sim::AddDrive({.bus = sim::Bus::kSata, .model = name}).PutFile(u"EFI\\BOOT\\BOOTX64.EFI", loader);
}

const std::vector<std::string>& LoadersStarted() { return gLoadersStarted; }

const int& WatchMilestone(const efi::Guid& milestone) {
  const auto count = [](efi::EventHandle, void* counter) EFIAPI { ++*static_cast<int*>(counter); };
  efi::Event::OnProtocol(milestone, TPL_NOTIFY, count, &gMilestoneCounts.emplace_back()).Release();
  return gMilestoneCounts.back();
}

void EngineTest::OpenSettings() {
  machine.LoadDriver();
  ASSERT_EQ(LoadBootOptions(), EFI_SUCCESS);
  ASSERT_EQ(RebuildSetupTables(), EFI_SUCCESS);
  ASSERT_EQ(LoadDefaultCaches(), EFI_SUCCESS);
  ASSERT_EQ(LoadVariableCache(&gStdDefaultsCache), EFI_SUCCESS);
  InvokeCallbackForAll(CallbackKind::kRetrieve);
  gValuesChanged = false;
}

ControlRecord& EngineTest::Control(std::u16string_view prompt) {
  for (const auto& control : ListPresentControls()) {
    if (GetHiiString(control->formSet, control->promptId) == prompt) return *control;
  }
  ADD_FAILURE() << "no control is called " << Narrow(prompt);
  std::abort();
}

testing::AssertionResult EngineTest::ConsoleShows(std::string_view text) {
  if (machine.RunUntil([&] { return sim::ScreenText().find(text) != std::string::npos; }, efi::Seconds(15))) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "the console shows\n" << sim::ScreenText();
}

}  // namespace zentor
