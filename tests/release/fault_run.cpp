#include "tests/release/fault_run.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "efi/handles.h"
#include "efi/protocols/firmware_volume.h"
#include "efi/protocols/graphics_output.h"
#include "efi/protocols/hii.h"
#include "efi/protocols/loaded_image.h"
#include "efi/protocols/unicode_collation.h"
#include "engine/post_state.h"
#include "frontend/pages/advanced_page.h"
#include "frontend/pages/easy_page.h"
#include "include/protocols/pointer_device.h"
#include "sim/images.h"
#include "sim/processor.h"
#include "sim/variables.h"
#include "tests/support/folders.h"

// Absent in a build without the sanitizers.
extern "C" [[gnu::weak]] void __lsan_do_leak_check();

namespace zentor {
namespace {

constexpr char16_t kDefaultLoader[] = u"EFI\\BOOT\\BOOTX64.EFI";

// Processor time, so that a busy host does not make a boot look hung.
constexpr rlimit kLongestBoot = {.rlim_cur = 90, .rlim_max = 100};

bool gBooted = false;

int FailureCount() {
  return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

Status TakeMachineOver(efi::Handle) {
  gBooted = true;
  sim::Halt();
  return EFI_SUCCESS;
}

Status EFIAPI ReadActivePartition(efi::BlockIo*, uint32_t, uint64_t, size_t size, void* buffer) {
  constexpr size_t kFirstPartitionEntry = 446;
  std::memset(buffer, 0, size);
  static_cast<uint8_t*>(buffer)[kFirstPartitionEntry] = 0x80;
  return EFI_SUCCESS;
}

}  // namespace

uint64_t NumberFromEnvironment(const char* name, uint64_t otherwise) {
  const char* value = std::getenv(name);
  return value ? std::strtoull(value, nullptr, 0) : otherwise;
}

Bytes Dice::RandomBytes(size_t count) {
  Bytes bytes(count);
  for (std::byte& byte : bytes) byte = static_cast<std::byte>(engine_());
  return bytes;
}

std::optional<BootResult> RunBoot(ByteSpan nvram, const std::function<void(Machine&, ByteWriter&)>& boot) {
  const std::string nvramFile = ScratchPath("nvram");
  const std::string reportFile = ScratchPath("report");
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    setrlimit(RLIMIT_CPU, &kLongestBoot);
    const int earlierFailures = FailureCount();
    Machine machine;
    if (!nvram.empty()) sim::RestoreNonVolatileVariables(nvram);
    ByteWriter report;
    boot(machine, report);
    WriteHostFile(nvramFile, sim::SaveNonVolatileVariables());
    WriteHostFile(reportFile, report.bytes());
    std::fflush(nullptr);
    if (__lsan_do_leak_check) __lsan_do_leak_check();
    _exit(FailureCount() != earlierFailures);
  }
  int status = -1;
  waitpid(child, &status, 0);
  if (status == 0) return BootResult{ReadHostFile(nvramFile), ReadHostFile(reportFile)};
  ADD_FAILURE() << "the boot failed"
                << (WIFSIGNALED(status) ? std::string(": ") + strsignal(WTERMSIG(status)) : "");
  return std::nullopt;
}

sim::Drive& AddDrives() {
  for (const char* model : {"Alpha", "Bravo"}) {
    sim::AddDrive({.bus = sim::Bus::kSata, .model = model})
        .PutFile(kDefaultLoader, sim::MakeImage(model, TakeMachineOver));
  }
  for (const char* model : {"Old", "Older"}) {
    const sim::Drive& disk = sim::AddDrive({.bus = sim::Bus::kSata, .model = model});
    efi::Open<efi::BlockIo>(disk.diskHandle())->ReadBlocks = ReadActivePartition;
  }
  sim::Drive& stick = sim::AddDrive({.model = "Stick"});
  stick.PutFile(kDefaultLoader, sim::MakeImage("quitter", [](efi::Handle) { return EFI_ABORTED; }));
  return stick;
}

bool HasBooted() { return gBooted; }

bool IsOptional(const Guid& protocol) {
  constexpr Guid kNeeded[] = {
      efi::LoadedImage::kGuid,      efi::FirmwareVolume2::kGuid,  efi::DevicePathNode::kGuid,
      efi::HiiDatabase::kGuid,      efi::HiiString::kGuid,        efi::HiiFont::kGuid,
      efi::HiiConfigRouting::kGuid, efi::HiiConfigAccess::kGuid,  efi::GraphicsOutput::kGuid,
      PointerDeviceProtocol::kGuid, efi::UnicodeCollation::kGuid, efi::SimpleFileSystem::kGuid};
  return std::count(std::begin(kNeeded), std::end(kNeeded), protocol) == 0;
}

std::vector<Guid> InstalledProtocols() {
  std::vector<Guid> protocols;
  for (const efi::Handle handle : efi::AllHandles()) {
    for (const Guid& protocol : efi::ProtocolsOn(handle)) {
      if (std::count(protocols.begin(), protocols.end(), protocol) == 0) protocols.push_back(protocol);
    }
  }
  return protocols;
}

bool IsInSetup() { return gPostStatus == PostStatus::kGraphicalSetup && gSetupRunning && !sim::IsHalted(); }

bool IsOnMainPage() { return gAdvancedPageTree.IsShown() || gEasyPageTree.IsShown(); }

Bytes NvramOfUsedPc() {
  const auto result = RunBoot({}, [](Machine& machine, ByteWriter&) {
    AddDrives();
    SetupUser user(machine);
    user.EnterSetup();
    user.Open({u"Exit", u"Save as User Defaults"});
    user.Press(sim::kEnter);
    user.OpenTab(u"Boot");
    user.Choose(u"Setup Mode", u"Advanced Mode");
    user.SaveAndReset();
  });
  return result ? result->nvram : Bytes();
}

void ExpectItBoots(ByteSpan nvram) {
  RunBoot(nvram, [](Machine& machine, ByteWriter&) {
    AddDrives();
    machine.PowerOn();
    EXPECT_TRUE(machine.RunUntil(HasBooted)) << DescribeVisibleTexts();
  });
}

}  // namespace zentor
