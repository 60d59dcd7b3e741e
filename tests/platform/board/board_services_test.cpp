#include "platform/board/board_services.h"

#include <array>

#include "base/byte_writer.h"
#include "base/escape_sequences.h"
#include "efi/hand_off_blocks.h"
#include "efi/handles.h"
#include "efi/protocols/block_io.h"
#include "efi/protocols/pci_root_bridge.h"
#include "engine/save.h"
#include "include/fan_variables.h"
#include "include/hardware.h"
#include "include/protocols/board_info.h"
#include "include/protocols/platform_registers.h"
#include "platform/board/board_registers.h"
#include "platform/board/flash_capsule.h"
#include "platform/board/text_colors.h"
#include "sim/hardware.h"
#include "sim/pci_path.h"
#include "sim/platform.h"
#include "tests/support/engine_test.h"

namespace zentor {
namespace {

using BoardInfo = EngineTest;

std::u16string Text(BoardText id) { return GetMainPageInfoText(id).value().text; }

void SetProcessor(uint32_t signature, uint32_t package = kDesktopPackage) {
  sim::GetRegisters().cpuid[0x80000001] = {.eax = signature, .ebx = package << 28};
}

TEST_F(BoardInfo, ReadingsWarnOutsideTheirRange) {
  EXPECT_EQ(GetBoardInfoValue(BoardValue::kCpuCelsius), 0);
  EXPECT_FALSE(GetMainPageInfoText(BoardText::kCpuClock));
  OpenSettings();
  static int32_t reading;
  const auto read = [](SensorId) EFIAPI { return reading; };
  *efi::Locate<SensorProtocol>() = {read, read, read};
  const MutableByteSpan fans = CachedVariableBytes(variables::kFanSettings);
  fans[4] = std::byte{2};
  fans[22] = std::byte{0};

  using enum BoardText;
  const struct {
    BoardText id;
    int32_t reading;
    std::u16string color, text;
  } cases[] = {
      {kCpuTemperature, 849, u"", u"84°C"},      {kCpuTemperature, 850, kWarningColor, u"85°C"},
      {kCoreVoltage, 1050, u"", u"1.050 V"},     {kRail5Voltage, 4499, kWarningColor, u"4.499 V"},
      {kRail12Voltage, 13200, u"", u"13.200 V"}, {kCpuFan, 300, kWarningColor, u"300 RPM"},
      {kCpuFan, 301, u"", u"301 RPM"},           {kChassisFan, 50, u"", u"50 RPM"},
      {kCpuFan, 0, kNormalColor, u"N/A"},
  };
  for (const auto& each : cases) {
    reading = each.reading;
    EXPECT_EQ(Text(each.id), each.color + each.text);
  }
}

TEST_F(BoardInfo, ProcessorAndMemoryTexts) {
  OpenSettings();
  for (const auto& [ratio, text] :
       {std::pair{40'000, u"40x"}, {36'500, u"36.5x"}, {36'050, u"36.05x"}, {125, u"0.125x"}}) {
    efi::Locate<PlatformInfoProtocol>()->cpuRatioThousandths = ratio;
    EXPECT_EQ(Text(BoardText::kCpuRatio), text);
  }
  efi::Locate<ProcessorNameProtocol>()->GetInfo = [](ProcessorNameProtocol*, uint64_t,
                                                     const ProcessorInfo** info) EFIAPI {
    static constexpr ProcessorInfo kLong = {.brand = "Some Processor with a Very Long Marketing Name"};
    return *info = &kLong, EFI_SUCCESS;
  };
  EXPECT_EQ(Text(BoardText::kCpuName), u"Some Processor with a Very Long\nMarketing Name");
  EXPECT_EQ(StripEscapeSequences(GetDimmInfoText(1)), u"DIMM_B1: Larkspur 8192MB 2666MHz");
  efi::Locate<MemorySlotProtocol>()->GetModule = [](uint64_t, MemoryModule*) EFIAPI { return EFI_NOT_FOUND; };
  EXPECT_EQ(StripEscapeSequences(GetDimmInfoText(0)), u"DIMM_A1: N/A");
}

TEST_F(BoardInfo, AnEditedPresetBecomesTheCustomProfile) {
  OpenSettings();
  const MutableByteSpan tuning =
      CachedVariableBytes({u"VARSTORE_OCMR_SETTINGS_NAME", "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid});
  ASSERT_EQ(SetSystemTuningProfile(GetSystemTuningProfile()), EFI_SUCCESS);
  EXPECT_FALSE(gResetRequired);
  ASSERT_EQ(SetSystemTuningProfile(2), EFI_SUCCESS);
  EXPECT_TRUE(gResetRequired && tuning[8] == std::byte{1} && tuning[13] == std::byte{0});
  SyncSystemTuningProfile();
  EXPECT_EQ(GetSystemTuningProfile(), 2);
  tuning[13] = std::byte{1};
  SyncSystemTuningProfile();
  EXPECT_EQ(GetSystemTuningProfile(), kCustomTuningProfile);
}

// A 1 TB disk, or a drive of another kind, behind a function of the root bus.
struct Disk : efi::DiskInfo {
  Disk(PciFunction first, uint32_t channel, uint32_t device = 0)
      : path(sim::PciPath(first.device, first.function)), channel(channel), device(device) {
    words[27] = 'H' << 8 | 'D';
    words[28] = 'D' << 8 | ' ';
    words[83] = 0x0400;
    StoreLittleEndian(std::as_writable_bytes(std::span(words).subspan(100, 4)), 1'000'204'886'016 / 512);
    Identify = [](efi::DiskInfo* self, void* data, uint32_t*) EFIAPI {
      return std::memcpy(data, static_cast<Disk*>(self)->words.data(), 512), EFI_SUCCESS;
    };
    WhichIde = [](efi::DiskInfo* self, uint32_t* channel, uint32_t* device) EFIAPI {
      std::tie(*channel, *device) =
          std::pair(static_cast<Disk*>(self)->channel, static_cast<Disk*>(self)->device);
      return EFI_SUCCESS;
    };
    IgnoreError(
        efi::Install(handle, efi::DevicePathNode::kGuid, const_cast<efi::DevicePathNode*>(path.get())));
    IgnoreError(efi::Install<efi::DiskInfo>(handle, *this));
  }

  efi::DevicePath path;
  uint32_t channel, device;
  std::array<uint16_t, 256> words{};
  efi::Handle handle = nullptr;
};

std::vector<std::u16string> Ports() {
  BuildSataPortList();
  std::vector<std::u16string> ports;
  for (size_t i = 0; i < gBoardServices.sataPortCount; ++i)
    ports.push_back(StripEscapeSequences(GetSataPortInfoText(i)));
  return ports;
}

TEST_F(BoardInfo, DrivesAreListedByConnector) {
  machine.InstallBoard();
  const Disk m2({0, 8, 1}, 3), chipset({0, 1, 3}, 4), pastTheList({0, 1, 3}, 3), elsewhere({0, 9, 0}, 1);
  Disk optical({0, 1, 3}, 0);
  optical.words[0] = 0x8000;
  SetProcessor(kFamily17Signature, 1);
  EXPECT_THAT(
      Ports(),
      testing::Each(testing::Truly([](const std::u16string& text) { return text.ends_with(u"N/A"); })));
  SetProcessor(kFamily17Signature);
  EXPECT_THAT(Ports(),
              testing::ElementsAre(u"SATA6G_1: HDD ATAPI", u"SATA6G_2: N/A", u"SATA6G_3: HDD (1000.2GB)",
                                   u"SATA6G_4: N/A", u"M.2: HDD (1000.2GB)"));
}

TEST_F(BoardInfo, InIdeModeTheConnectorsAlternateBetweenTheChannels) {
  static efi::PciRootBridgeIo root = {
      .ReadConfig = [](efi::PciRootBridgeIo*, efi::PciIo::Width, uint64_t address, size_t, void* out)
                        EFIAPI { return *static_cast<uint8_t*>(out) = address == 0x11000A, EFI_SUCCESS; }};
  ASSERT_EQ(efi::Install(root), EFI_SUCCESS);
  const Disk disk({0, 0x11, 0}, 0, 1);
  SetProcessor(kFamily15Signature);
  EXPECT_EQ(Ports()[2], u"SATA6G_3: HDD (1000.2GB)");
}

TEST_F(BoardInfo, AChipsetFunctionIsNoControllerOfItsOwn) {
  static PciFunction at;
  static efi::PciIo pci = {
      .GetLocation = [](efi::PciIo*, size_t*, size_t* bus, size_t* device, size_t* function) EFIAPI {
        std::tie(*bus, *device, *function) = std::tuple(at.bus, at.device, at.function);
        return EFI_SUCCESS;
      }};
  Disk disk({0, 1, 3}, 0);
  EXPECT_FALSE(ClassifyStorageController(disk.path));
  ASSERT_EQ(efi::Install(disk.handle, pci), EFI_SUCCESS);
  for (const auto& [function, deviceClass, own] :
       {std::tuple{1, 0x0106, false}, {0, 0x0106, true}, {0, 0x0108, true}, {0, 0x0104, false}}) {
    at = {3, 0, static_cast<uint8_t>(function)};
    GetHardware().Write32(PciConfigAddress(at, 0), 0x43B71022);
    GetHardware().Write32(PciConfigAddress(at, 8), deviceClass << 16);
    EXPECT_EQ(ClassifyStorageController(disk.path), own) << function << ' ' << deviceClass;
  }
}

TEST_F(BoardInfo, TimingsComeFromTheProcessorTypesRegisters) {
  machine.InstallBoard();
  using enum TimingColumn;
  EXPECT_EQ(IsMemoryTimingQuestion(2130), TimingKind::kPerChannel);
  EXPECT_EQ(IsMemoryTimingQuestion(2019), std::nullopt);
  EXPECT_EQ(IsMemoryTimingQuestion(1938), TimingKind::kVoltage);
  EXPECT_EQ(GetMemoryTimingText(1938, kVoltage), u"1.200V");
  GetHardware().Write32(0xF80000BC, 0x00120001);
  EXPECT_EQ(GetMemoryTimingText(2130, kChannelA), u"   18");
  EXPECT_EQ(GetHardware().Read32(0xF80000B8), 0x150204);
  GetHardware().Write32(0xF80000BC, 0x00120000);
  EXPECT_EQ(GetMemoryTimingText(2130, kChannelB), u"") << "no memory in that channel";

  efi::Locate<PlatformRegisterProtocol>()->Read =
      [](PlatformRegisterProtocol*, PlatformRegister, uint8_t* value)
          EFIAPI { return *value = 0xF1, EFI_SUCCESS; };
  GetHardware().Write32(0xF80C22A0, 0x0200'0100);
  EXPECT_EQ(GetMemoryTimingText(2019, kChannelA), u"  256");
  EXPECT_EQ(GetMemoryTimingText(2019, kChannelB), u"  512");
  EXPECT_EQ(GetHardware().Read32(0xF80C110C) & 7, 1);
  EXPECT_EQ(GetMemoryTimingText(2055, kChannelA), u"    0") << "the indirect port never answers";
}

TEST_F(BoardInfo, TheUpdateCapsuleIsFoundInsideItsWrapper) {
  const auto capsule = [](const Guid& guid, uint32_t headerSize, uint32_t imageSize) {
    return ByteWriter().Write(guid).U32(headerSize).U32(0).U32(imageSize).Take();
  };
  constexpr Guid kWrapper = "75FA694A-F67F-57E6-A678-363D90D04899"_guid,
                 kUpdate = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;
  const Bytes capsules[] = {
      capsule(kWrapper, 0x1000, 0), capsule(kUpdate, 28, 29),
      ByteWriter().Append(capsule(kWrapper, 28, 56)).Append(capsule(kUpdate, 28, 28)).Take()};
  ByteWriter blocks;
  for (const Bytes& each : capsules)
    blocks.U16(11).U16(24).U32(0).U64(reinterpret_cast<uintptr_t>(each.data())).U64(each.size());
  Bytes list = blocks.U16(0xFFFF).U16(8).U32(0).Take();
  ASSERT_EQ(gBS->InstallConfigurationTable(&efi::kHobListGuid, list.data()), EFI_SUCCESS);
  EXPECT_EQ(FindFlashCapsule().data(), capsules[2].data() + 28);
  EXPECT_EQ(FindFlashCapsule().size(), 28);
  Store({u"FwUpdCapGuid", "8E99C26B-2C18-44CE-9F89-1D934857CEA2"_guid}, BytesOf(variables::kBoardGuid));
  EXPECT_TRUE(FindFlashCapsule().empty());
}

TEST_F(BoardInfo, TheRegisterHandlersTouchOnlyWhatIsTheirs) {
  OpenSettings();
  sim::GetRegisters().extendedCmos[0x84] = 0x03;
  ClearCmosSetupFlag();
  EXPECT_EQ(sim::GetRegisters().extendedCmos[0x84], 0x01);

  gVariableList[kBoardSetupVariable].guid = "3A997502-647A-4C82-998E-52EF9486A247"_guid;
  SetProcessor(0x00810F10);
  CopyCpuVariableA();
  CopyCpuVariableB();
  EXPECT_TRUE(gCpuVariableCopyA.empty() && gCpuVariableCopyB.size() == 452);
  EXPECT_FALSE(IsCpuFamily17Model08());
  SetProcessor(0x00800F82);
  EXPECT_TRUE(IsCpuFamily17Model08());

  static ResetRequestProtocol request = {.pending = 1, .resetType = 1};
  ASSERT_EQ(efi::Install(request), EFI_SUCCESS);
  machine.Start(ProcessPendingResetRequest);
  EXPECT_EQ(sim::GetPlatform().reset, efi::ResetType::kWarm);
  EXPECT_EQ(request.pending, 0);
}

}  // namespace
}  // namespace zentor
