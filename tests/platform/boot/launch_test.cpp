/*
 * Starts boot options, files and devices through the launch functions, and checks which loaders
 * run, in what order, and what state a boot leaves behind. Tests put files on simulated drives,
 * store options that point to them and build the lists with LoadOptions before they launch
 * anything. The launch itself runs on the machine, through Launch, machine.Call or, where a box
 * waits for a key, machine.Start. Loaders check the conditions they run under from the inside and
 * record their start in `started`. The timer tests differ in that they boot through a whole POST
 * or through setup.
 */
#include "platform/boot/launch.h"

#include "efi/event.h"
#include "efi/handles.h"
#include "efi/pool.h"
#include "efi/protocols/driver_health.h"
#include "efi/protocols/loaded_image.h"
#include "efi/protocols/usb_io.h"
#include "engine/post_state.h"
#include "include/post_boxes.h"
#include "platform/boot/boot_image.h"
#include "platform/boot/boot_now_list.h"
#include "sim/events.h"
#include "sim/images.h"
#include "sim/platform.h"
#include "sim/text_screen.h"
#include "tests/platform/boot/boot_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

class LaunchTest : public BootTest {
 protected:
  // `loadStatus` is what loading the image gives, and `result` is what the loader returns once it
  // runs, so a test can make either step fail.
  Bytes Loader(Status result = EFI_SUCCESS, Status loadStatus = EFI_SUCCESS) {
    const auto entry = [this, result](efi::Handle image) {
      const auto* loaded = efi::Open<efi::LoadedImage>(image);
      // Copied out, so that the test can compare the options after the boot is over.
      loadOptions = ToBytes(BytesAt(loaded->loadOptions, loaded->loadOptionsSize));
      // Records the number of the option being booted, or 0 when BootCurrent is absent.
      started.push_back(efi::ReadStoredValue<uint16_t>(kBootCurrent).OrWhenAbsent(0).value_or(0));
      // Holds even when the caller had raised the level: the launch has to lower it for the loader
      // and restore it afterwards.
      EXPECT_EQ(efi::CurrentTpl(), TPL_APPLICATION);
      EXPECT_EQ(gPostStatus, PostStatus::kBooting);
      return result;
    };
    return sim::MakeImage("loader", entry, loadStatus);
  }

  Status LaunchOption(uint16_t number) {
    return Launch([number] { return LaunchBootOption(number); });
  }

  Bytes loadOptions;
};

TEST_F(LaunchTest, AnOptionThatEndsAtAVolumeStartsItsDefaultFile) {
  sim::Drive& stick = sim::AddDrive();
  const Bytes data = ByteWriter().Utf16z(u"quiet").Take();
  PutBootOption(5, stick.volumePath(), kLoadOptionActive, data);
  PutBootOption(6, DevicePath(stick.volumePath()).AppendFile(u"\\missing.efi"));
  LoadOptions();
  // Added after the lists were built: the file is looked for at launch, not when the options are
  // loaded.
  stick.PutFile(kRemovableMediaFile, Loader(EFI_ABORTED));

  EXPECT_EQ(LaunchOption(6), EFI_NOT_FOUND);
  // Reported for an option whose image is not found; the loader that comes back with an error
  // below gives a different code.
  EXPECT_TRUE(sim::GetPlatform().HasReported(0x03051002));
  // Option 7 was never stored.
  EXPECT_EQ(LaunchOption(7), EFI_NOT_FOUND);

  const PostStatus before = gPostStatus;
  EXPECT_TRUE(machine.Call([] {
    // Raised on purpose. The loader expects TPL_APPLICATION, and the line after the launch expects
    // the raised level back.
    const efi::TplGuard raised(TPL_CALLBACK);
    EXPECT_EQ(LaunchBootOption(5), EFI_ABORTED);
    EXPECT_EQ(efi::CurrentTpl(), TPL_CALLBACK);
  }));
  EXPECT_THAT(started, ElementsAre(5));
  EXPECT_EQ(loadOptions, data);
  EXPECT_TRUE(sim::GetPlatform().HasReported(0x03051003));
  // BootCurrent exists only while an option is being booted, and the POST status returns to what
  // it was before.
  EXPECT_TRUE(efi::ReadStored(kBootCurrent).absent());
  EXPECT_EQ(gPostStatus, before);
}

TEST_F(LaunchTest, AShortFormPathFindsItsOwnPartitionOnly) {
  sim::Drive& other = sim::AddDrive();
  sim::Drive& own = sim::AddDrive();
  // Both drives hold a file of the same name, so only the partition in the path can tell them
  // apart.
  for (sim::Drive* drive : {&other, &own}) drive->PutFile(u"os.efi", Loader());
  PutBootOption(1, ShortFormPath(own).AppendFile(u"\\os.efi"));
  LoadOptions();

  EXPECT_EQ(LaunchOption(1), EFI_SUCCESS);
  own.Unplug();
  // With its own drive gone the option fails, and the file of the same name on the other drive is
  // not taken instead.
  EXPECT_EQ(LaunchOption(1), EFI_NOT_FOUND);
  EXPECT_THAT(started, ElementsAre(1));
}

TEST_F(LaunchTest, AUsbPathStartsAStickOfThatClassOrSerialNumber) {
  sim::Drive& stick = sim::AddDrive();
  efi::UsbIo usb = {
      .GetDeviceDescriptor =
          [](efi::UsbIo*, efi::UsbDeviceDescriptor* device) EFIAPI {
            *device = {.vendorId = 0x1234, .productId = 7, .serialNumberString = 3};
            return EFI_SUCCESS;
          },
      .GetInterfaceDescriptor =
          [](efi::UsbIo*, efi::UsbInterfaceDescriptor* interface) EFIAPI {
            *interface = {.interfaceClass = 8};
            return EFI_SUCCESS;
          },
      .GetStringDescriptor =
          [](efi::UsbIo*, uint16_t, uint8_t, char16_t** text) EFIAPI {
            *text = static_cast<char16_t*>(efi::PoolCopy(ByteWriter().Utf16z(u"S1").bytes()));
            return EFI_SUCCESS;
          },
      .GetSupportedLanguages =
          [](efi::UsbIo*, uint16_t** languages, uint16_t* size) EFIAPI {
            // Static because the caller reads it through the pointer after the function has
            // returned.
            static uint16_t english = 0x409;
            *languages = &english;
            *size = sizeof(english);
            return EFI_SUCCESS;
          },
  };
  // Vendor, product, class, and then subclass and protocol together in the last 16 bits. A field
  // with all bits set matches any device.
  const auto classPath = [](uint16_t vendor, uint8_t usbClass) {
    return DevicePath().Append(NodeKind::kUsbClass,
                               ByteWriter().U16(vendor).U16(0xFFFF).U8(usbClass).U16(0xFFFF).bytes());
  };
  // Only option 1 fits the stick, with any vendor and class 8. Option 2 asks for vendor 0x4321
  // where the stick has 0x1234, and option 3 asks for class 2.
  PutBootOption(1, classPath(0xFFFF, 8));
  PutBootOption(2, classPath(0x4321, 8));
  PutBootOption(3, classPath(0xFFFF, 2));
  LoadOptions();
  stick.PutFile(kRemovableMediaFile, Loader());
  efi::Handle disk = stick.diskHandle();
  efi::DiskIo diskIo{};
  void* opened = nullptr;
  ASSERT_EQ(efi::Install(disk, usb), EFI_SUCCESS);
  ASSERT_EQ(efi::Install(disk, diskIo), EFI_SUCCESS);
  // Records the volume as a child of the disk handle. USB I/O sits on the disk and the file system
  // on the volume, so this link is the way from one to the other.
  ASSERT_EQ(gBS->OpenProtocol(disk, &efi::DiskIo::kGuid, &opened, gImageHandle, stick.volumeHandle(),
                              efi::kOpenByChildController),
            EFI_SUCCESS);

  const size_t images = sim::LoadedImageCount();
  ASSERT_EQ(FindUsbShortFormVolume(classPath(0x1234, 8)), stick.volumeHandle());
  EXPECT_EQ(sim::LoadedImageCount(), images) << "the image that was loaded as a test is gone";
  // Two of the three launches are meant to fail, so `started` is checked instead of their results.
  for (const uint16_t number : {1, 2, 3}) IgnoreError(LaunchOption(number));
  EXPECT_THAT(started, ElementsAre(1));

  // The path holds interface 0, the stick's vendor 0x1234 and product 7, and the serial number
  // without a terminator.
  const auto volumeWithSerial = [](std::u16string_view serial) {
    return FindUsbShortFormVolume(DevicePath().Append(
        NodeKind::kUsbWwid, ByteWriter().U16(0).U16(0x1234).U16(7).Utf16(serial).bytes()));
  };
  EXPECT_EQ(volumeWithSerial(u"S1"), stick.volumeHandle());
  EXPECT_EQ(volumeWithSerial(u"S2"), nullptr);
  EXPECT_EQ(volumeWithSerial(u""), nullptr);
}

TEST_F(LaunchTest, AShellGetsItsTextModeOnlyWhileItIsBeingBooted) {
  static constexpr Guid kShell = "6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid;
  // Does what a shell does when it starts, installing its protocol, and returns the width of the
  // text screen after that.
  static const auto columnsAfterShellStart = [] {
    efi::Handle shell = nullptr;
    IgnoreError(efi::Install(shell, kShell, nullptr));
    return sim::GetTextSize().columns;
  };
  // 120 columns is the widest of these modes; the second has no size at all.
  sim::SetTextModes({{80, 25}, {0, 0}, {100, 31}, {120, 40}}, 2);
  sim::Drive& drive = sim::AddDrive();
  drive.PutFile(u"os.efi", Loader());
  drive.PutFile(u"shell.efi", sim::MakeImage("shell", [](efi::Handle) {
                  EXPECT_EQ(columnsAfterShellStart(), 120u);
                  return EFI_SUCCESS;
                }));
  LoadOptions();

  EXPECT_EQ(Launch([] { return LaunchFileFromFileSystems(u"\\os.efi"); }), EFI_SUCCESS);
  // The same protocol appears here with no shell being booted, so the mode must stay as it is.
  EXPECT_NE(columnsAfterShellStart(), 120u);
  EXPECT_EQ(Launch([] { return LaunchFileFromFileSystems(u"\\shell.efi"); }), EFI_SUCCESS);
}

class LoaderTimersTest : public BootTest, protected SetupUser {
 protected:
  LoaderTimersTest() : SetupUser(machine) {
    sim::Drive& drive = sim::AddDrive({.bus = sim::Bus::kSata});
    drive.PutFile(u"os.efi", sim::MakeImage("os", [this](efi::Handle) {
                    // Keeps the count of the first start only, should the loader be started again.
                    if (!timersSeen) timersSeen = sim::RunningTimerCount();
                    return EFI_SUCCESS;
                  }));
    PutBootOption(1, ShortFormPath(drive).AppendFile(u"\\os.efi"));
    PutVariable(Global(u"Timeout"), BytesOf(uint16_t{5}));
    machine.InstallBoard();
    // Counted before the power-on: these timers belong to the board and may still run when the
    // loader starts.
    boardTimers = sim::RunningTimerCount();
  }

  void ExpectALoaderWithNoTimerOfOurs() {
    ASSERT_TRUE(machine.RunUntil([this] { return timersSeen.has_value(); }));
    EXPECT_EQ(timersSeen, boardTimers);
  }

  size_t boardTimers = 0;
  std::optional<size_t> timersSeen;
};

TEST_F(LoaderTimersTest, NoneRunsAfterPostNotEvenThatOfATimedBox) {
  machine.PowerOn();
  // Waits for a timer beyond the board's, which proves that there is something to stop before the
  // loader runs.
  ASSERT_TRUE(machine.RunUntil([this] { return sim::RunningTimerCount() > boardTimers; }));
  ASSERT_FALSE(timersSeen);
  // Adds the box's own timer, which must also be gone by the time the loader starts.
  ASSERT_EQ(ShowTimedMessageBox(u"Note", u"Fan stopped", 600, nullptr), EFI_SUCCESS);
  ExpectALoaderWithNoTimerOfOurs();
}

TEST_F(LoaderTimersTest, NoneRunsAfterABootFromSetup) {
  EnterStartPage();
  Press(efi::ScanCode::kF8);
  // The key alone boots nothing yet; Enter confirms the choice.
  EXPECT_FALSE(timersSeen);
  Press(sim::kEnter);
  ExpectALoaderWithNoTimerOfOurs();
}

TEST_F(LaunchTest, AnImageIsLoadedAgainOnceItsControllerIsRepaired) {
  // A health driver whose repair puts the missing file on the drive, so the option can boot only
  // after Repair has run.
  struct Driver : efi::DriverHealth {
    sim::Drive* drive;
    Bytes loader;
    efi::HealthStatus state;
  } driver{{}, &sim::AddDrive(), Loader(), efi::HealthStatus::kFailed};
  driver.GetHealthStatus = [](efi::DriverHealth* self, efi::Handle controller, efi::Handle,
                              efi::HealthStatus* state, efi::HealthMessage**, efi::HiiHandle*) EFIAPI {
    *state = static_cast<Driver*>(self)->state;
    // Speaks for the one volume it manages and turns away questions about other controllers.
    return controller == static_cast<Driver*>(self)->drive->volumeHandle() ? EFI_SUCCESS : EFI_UNSUPPORTED;
  };
  driver.Repair = [](efi::DriverHealth* self, efi::Handle, efi::Handle, void*) EFIAPI {
    auto& repairer = *static_cast<Driver*>(self);
    repairer.drive->PutFile(u"os.efi", repairer.loader);
    repairer.state = efi::HealthStatus::kHealthy;
    return EFI_SUCCESS;
  };
  PutBootOption(1, DevicePath(driver.drive->volumePath()).AppendFile(u"\\os.efi"));
  LoadOptions();
  ASSERT_EQ(efi::Install<efi::DriverHealth>(driver), EFI_SUCCESS);

  // kFailed asks for no repair, so the file stays missing. With kRepairRequired the same option is
  // repaired, loaded again and started.
  EXPECT_EQ(LaunchOption(1), EFI_NOT_FOUND);
  driver.state = efi::HealthStatus::kRepairRequired;
  EXPECT_EQ(LaunchOption(1), EFI_SUCCESS);
}

TEST_F(LaunchTest, ARefusedImageIsReportedAndNeverStarted) {
  sim::Drive& drive = sim::AddDrive();
  drive.PutFile(u"os.efi", Loader(EFI_SUCCESS, EFI_SECURITY_VIOLATION));
  PutBootOption(1, DevicePath(drive.volumePath()).AppendFile(u"\\os.efi"));
  LoadOptions();
  const size_t images = sim::LoadedImageCount();

  // Started in the background, since the launch does not return until the box has been answered
  // with Enter.
  const auto done = machine.Start([] { EXPECT_TRUE(Failed(LaunchBootOption(1))); });
  ASSERT_TRUE(
      machine.RunUntil([] { return sim::ScreenText().find("Secure Boot Violation") != std::string::npos; }));
  machine.Press(sim::kEnter);
  ASSERT_TRUE(machine.RunUntil([&] { return *done; }));
  EXPECT_THAT(started, IsEmpty());
  // The refused image must not stay loaded either.
  EXPECT_EQ(sim::LoadedImageCount(), images);
}

TEST_F(LaunchTest, AFastBootGoesToThePlatformWhateverThePath) {
  PutLoaders({kLoadOptionActive});
  LoadOptions();
  // The option has a loader that would start, but with this flow the board's fast boot is asked
  // instead, and its answer is the result.
  gBootFlowValue = BootFlow::kFastBoot;
  EXPECT_EQ(LaunchOption(1), EFI_NOT_FOUND);
  EXPECT_TRUE(machine.Logged("board: fast boot"));
  EXPECT_THAT(started, IsEmpty());
  EXPECT_EQ(gPostStatus, PostStatus::kBooting);
}

TEST_F(LaunchTest, TheBootMenuStartsTheChoiceThenTheOtherEnabledDevices) {
  // Option 2 is inactive, so it is missing from each of the starts below although it is in the
  // boot order.
  PutLoaders({kLoadOptionActive, 0, kLoadOptionActive, kLoadOptionActive});
  PutBootOrder({4, 3, 1, 2});
  LoadOptions();
  ASSERT_EQ(Launch(BuildBootNowList), EFI_SUCCESS);
  // Clears `started` first, so each list holds the starts of one menu run only.
  const auto bootsAfter = [this](std::optional<uint16_t> choice) {
    started.clear();
    gBootMenuChoice = choice;
    EXPECT_TRUE(machine.Call(ShowBbsPopup));
    return started;
  };

  // The enabled options stand in the order 4, 3, 1. Choice 2 is option 3; then comes 1, which
  // follows it, and last 4, which precedes it. Each loader returns EFI_SUCCESS, and still the next
  // one is tried.
  EXPECT_THAT(bootsAfter(2), ElementsAre(3, 1, 4));
  // With no choice made, the enabled options start in plain boot order.
  EXPECT_THAT(bootsAfter(std::nullopt), ElementsAre(4, 3, 1));
  gEnterSetup = true;
  EXPECT_THAT(bootsAfter(0), IsEmpty());
  EXPECT_EQ(Launch([] { return BootDeviceFromMenu(4); }), EFI_OUT_OF_RESOURCES);
}

}  // namespace
}  // namespace zentor
