#include "platform/board/fan_control.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "efi/handles.h"
#include "engine/value_cache.h"
#include "include/fan_variables.h"
#include "include/hardware.h"
#include "include/protocols/fan_register.h"
#include "include/protocols/platform_registers.h"
#include "platform/board/fan_programming.h"
#include "sim/variables.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using enum FanCurveType;
using testing::ElementsAre;

TEST(FanCurveTest, ManualTemperaturesAreMadeToRise) {
  FanPoints celsius = {20, 10, 10, 90, 75};
  ClampFanCurvePoints(celsius, 75, 30);
  EXPECT_THAT(celsius, ElementsAre(30, 30, 35, 75, 75));
}

TEST(FanCurveTest, ASlopeTooSteepForTheRegisterIsCapped) {
  EXPECT_EQ(EncodeFanSlope(102, 20), 40);
  EXPECT_EQ(EncodeFanSlope(51, 20), 20);
  EXPECT_EQ(EncodeFanSlope(204, 10), 0x7F);
  EXPECT_EQ(EncodeFanSlope(10, 0), 0x7F);
  EXPECT_EQ(EncodeFanSlope(-10, 5), 0);
}

class FanControlTest : public SetupTest {
 protected:
  FanControlTest() { EnterStartPage(); }

  static MutableByteSpan Settings() { return CachedVariableBytes(variables::kFanSettings); }
  static int Setting(size_t offset) { return static_cast<int>(Settings()[offset]); }

  static std::vector<int> Registers(uint8_t bank, uint8_t first, int count) {
    std::vector<int> values;
    for (uint8_t value = 0; count-- > 0; values.push_back(value)) {
      EXPECT_EQ(efi::Locate<FanRegisterProtocol>()->Read(bank, first++, &value), EFI_SUCCESS);
    }
    return values;
  }
};

TEST_F(FanControlTest, TablesFollowDetectionCalibrationAndTheProcessorsOffset) {
  static PlatformRegisterProtocol registers = {
      .Read = [](PlatformRegisterProtocol*, PlatformRegister, uint8_t* value)
                  EFIAPI { return *value = 5, EFI_SUCCESS; },
      .GetVersion = [](PlatformRegisterProtocol*, uint64_t*) EFIAPI { return EFI_SUCCESS; }};
  if (auto* boards = efi::Locate<PlatformRegisterProtocol>()) *boards = registers;
  ASSERT_EQ(efi::Install(registers), EFI_SUCCESS);
  const uint8_t detection[7] = {0, 0, 1};
  const uint8_t percent[] = {30, 40};
  const uint32_t flags[] = {1, 1};  // both for DC fans, and the CPU's is not one
  ASSERT_EQ(efi::WriteValue(variables::kFanDetection, efi::kNvBs, detection), EFI_SUCCESS);
  ASSERT_EQ(efi::WriteValue(variables::kFanCalibrationData, efi::kNvBs, percent), EFI_SUCCESS);
  ASSERT_EQ(efi::WriteValue(variables::kFanCalibrationFlags, efi::kNvBs, flags), EFI_SUCCESS);
  LoadFanControlSettings();

  const auto* tables = static_cast<const FanCurveTable*>(efi::LocateInterface(kFanCurveTablesGuid));
  EXPECT_EQ(tables[0].variant, FanVariant::kNoChoice);
  EXPECT_EQ(tables[0].minimumDuty, 51);
  EXPECT_THAT(tables[0].standard.celsius, ElementsAre(25, 55, 65, 75, 80));
  EXPECT_THAT(tables[0].turbo.celsius, ElementsAre(15, 40, 50, 65, 70));
  EXPECT_EQ(tables[1].variant, FanVariant::kB);
  EXPECT_THAT(tables[1].silent.celsius, ElementsAre(55, 78, 83, 88, 93));
  EXPECT_THAT(tables[1].manual.duties, ElementsAre(102, 153, 191, 255, 255));
}

TEST_F(FanControlTest, PresetsAreProgrammedWithTwoSlopesOrOne) {
  ApplyFanProfile(kChassis, FanProfile::kStandard, {}, FanVariant::kA, false);
  EXPECT_THAT(Registers(0, 0x68, 5), ElementsAre(0x80, 35, 70, 51, 30));
  EXPECT_THAT(Registers(2, 0x20, 2), ElementsAre(55, 0x80 | (67 - 30)));
  EXPECT_THAT(Registers(0, 0x16, 1), ElementsAre(0x80));
  EXPECT_THAT(Registers(0, 0x0A, 1), ElementsAre(0));

  GetHardware().Write32(0xFEC30000, 0x11);
  GetHardware().Write32(0xFEC30008, 0x19);
  SelectFanCurveTables(kChassis, FanVariant::kB);
  ApplyFanProfile(kChassis, FanProfile::kStandard, {}, FanVariant::kB, false);
  EXPECT_THAT(Registers(0, 0x68, 5), ElementsAre(0x80, 40, 70, 153, 27));
  EXPECT_THAT(Registers(2, 0x21, 1), ElementsAre(0));
  EXPECT_EQ(GetHardware().Read32(0xFEC30000), 0x19u);
  EXPECT_EQ(GetHardware().Read32(0xFEC30008), 0x11u);
  EXPECT_EQ(Setting(18), 2);
}

TEST_F(FanControlTest, FullSpeedIsAModeAndKeepsTheProfile) {
  ApplyFanProfile(kCpu, FanProfile::kTurbo, {}, FanVariant::kNoChoice, false);
  ApplyFanProfile(kCpu, FanProfile::kFullSpeed, {}, FanVariant::kNoChoice, false);
  EXPECT_THAT(Registers(0, 0x60, 4), ElementsAre(0x80, testing::_, testing::_, 0xFF));
  EXPECT_EQ(Setting(0), 0);
  EXPECT_EQ(Setting(1), 2);
}

TEST_F(FanControlTest, AManualCurveThatFlattensBecomesOneLine) {
  ApplyFanProfile(kCpu, FanProfile::kManual, {{0, 20, 40, 60, 75}, {51, 51, 204, 255, 255}},
                  FanVariant::kNoChoice, true);
  EXPECT_THAT(Registers(0, 0x60, 5), ElementsAre(0x80, 20, 60, 51, 40));
  EXPECT_THAT(Registers(2, 0x10, 2), ElementsAre(40, 0x80));

  ApplyFanProfile(kCpu, FanProfile::kManual, {{0, 20, 40, 90, 75}, {51, 10, 20, 30, 255}}, FanVariant::kA,
                  false);
  const std::vector<int> stored = {Setting(11), Setting(7), Setting(5), Setting(13), Setting(9), Setting(6)};
  EXPECT_THAT(stored, ElementsAre(20, 40, 75, 20, 8, 100));
}

TEST_F(FanControlTest, ShortVariablesCountAsTheBuiltInOnes) {
  for (const auto& variable : {variables::kFanSettings, variables::kFanCurveConfig}) {
    gValueCache[FindVariableByName(variable).value()] = Bytes(3);
  }
  LoadFanControlSettings();
  EXPECT_EQ(CurrentFanTable(kChassis).standard.celsius[0], 35);
  ApplyFanProfile(kChassis, FanProfile::kFullSpeed, {}, FanVariant::kA, false);
  EXPECT_THAT(Registers(0, 0x6B, 1), ElementsAre(0xFF));
  EXPECT_TRUE(IsAllZero(Settings()));
}

// Settings that cannot be read leave the fans as they run and are tried again at the next load; so do the
// profiles' curves, which the board keeps beside them.
TEST_F(FanControlTest, SettingsThatCannotBeReadDriveNoFan) {
  static const efi::VariableName* failing = nullptr;
  for (const efi::VariableName& variable : {variables::kFanSettings, variables::kFanCurveConfig}) {
    SCOPED_TRACE(Narrow(variable.name));
    failing = &variable;
    sim::FailVariableReads([](const efi::VariableName& read) {
      return read.name == failing->name && read.vendor == failing->vendor ? EFI_DEVICE_ERROR : EFI_SUCCESS;
    });
    IgnoreError(LoadVariableCache());
    LoadFanControlSettings();
    ASSERT_TRUE(AreFanSettingsUnreadable());
    const std::vector<int> before = Registers(0, 0x60, 16);
    const uint32_t fanType = GetHardware().Read32(0xFEC30000);
    ApplyFanProfile(kCpu, FanProfile::kFullSpeed, {}, FanVariant::kNoChoice, false);
    SelectFanCurveTables(kChassis, FanVariant::kB);
    ApplyFanProfile(kChassis, FanProfile::kFullSpeed, {}, FanVariant::kB, false);
    EXPECT_EQ(Registers(0, 0x60, 16), before);
    EXPECT_EQ(GetHardware().Read32(0xFEC30000), fanType);

    sim::FailVariableReads(nullptr);
    LoadFanControlSettings();
    EXPECT_FALSE(AreFanSettingsUnreadable());
    EXPECT_EQ(Settings().size(), sizeof(FanSettings));
  }
}

// The enable and update bits share their registers with other bits, which a failed read does not know: the
// registers are then left as they are rather than written with those bits cleared.
TEST_F(FanControlTest, ARegisterThatCannotBeReadIsNotWrittenOver) {
  auto* chip = efi::Locate<FanRegisterProtocol>();
  const auto write = chip->Write;
  ASSERT_EQ(write(0, 0x0A, 0x05), EFI_SUCCESS);
  ASSERT_EQ(write(0, 0x15, 0x03), EFI_SUCCESS);
  const auto read = chip->Read;
  chip->Read = [](uint8_t, uint8_t, uint8_t*) EFIAPI -> efi::Status { return EFI_DEVICE_ERROR; };
  ApplyFanProfile(kCpu, FanProfile::kStandard, {}, FanVariant::kNoChoice, false);
  chip->Read = read;
  EXPECT_THAT(Registers(0, 0x0A, 1), ElementsAre(0x05));
  EXPECT_THAT(Registers(0, 0x15, 1), ElementsAre(0x03));

  ApplyFanProfile(kCpu, FanProfile::kStandard, {}, FanVariant::kNoChoice, false);
  EXPECT_THAT(Registers(0, 0x0A, 1), ElementsAre(0x05)) << "the strobe ends cleared";
  EXPECT_THAT(Registers(0, 0x15, 1), ElementsAre(0x83));

  // A strobe that was raised is lowered, also when it cannot be read the second time.
  static FanRegisterProtocol original;
  static int strobeReads;
  original = *chip;
  strobeReads = 0;
  chip->Read = [](uint8_t bank, uint8_t reg, uint8_t* value) EFIAPI -> efi::Status {
    if (bank == 0 && reg == 0x0A && ++strobeReads == 2) return EFI_DEVICE_ERROR;
    return original.Read(bank, reg, value);
  };
  ApplyFanProfile(kCpu, FanProfile::kStandard, {}, FanVariant::kNoChoice, false);
  chip->Read = read;
  EXPECT_THAT(Registers(0, 0x0A, 1), ElementsAre(0x05));
}

// Which kind of fan is fitted, and the lowest duty at which it turns, come from variables of their own. When
// one of them that decides the curve cannot be read, the fans are not driven and no choice is kept: a DC fan
// is not taken for a PWM one, nor a calibrated fan for an uncalibrated one.
TEST_F(FanControlTest, DetectionAndCalibrationThatCannotBeReadDriveNoFan) {
  const uint8_t detection[7] = {0, 0, 1};  // a DC fan on the chassis header
  const uint8_t percent[] = {30, 40};
  const uint32_t flags[] = {1, 1};  // calibrated as DC fans
  ASSERT_EQ(efi::WriteValue(variables::kFanDetection, efi::kNvBs, detection), EFI_SUCCESS);
  ASSERT_EQ(efi::WriteValue(variables::kFanCalibrationData, efi::kNvBs, percent), EFI_SUCCESS);
  ASSERT_EQ(efi::WriteValue(variables::kFanCalibrationFlags, efi::kNvBs, flags), EFI_SUCCESS);
  constexpr size_t kChassisMode = sizeof(FanChannelSettings);
  static const efi::VariableName* failing = nullptr;
  for (const efi::VariableName& variable :
       {variables::kFanDetection, variables::kFanCalibrationFlags, variables::kFanCalibrationData}) {
    SCOPED_TRACE(Narrow(variable.name));
    failing = &variable;
    sim::FailVariableReads([](const efi::VariableName& read) {
      return read.name == failing->name && read.vendor == failing->vendor ? EFI_DEVICE_ERROR : EFI_SUCCESS;
    });
    LoadFanControlSettings();
    EXPECT_TRUE(AreFanSettingsUnreadable());
    const Bytes settings = ToBytes(Settings());
    const std::vector<int> before = Registers(0, 0x60, 16);
    ApplyFanProfile(kChassis, FanProfile::kStandard, {}, CurrentFanTable(kChassis).variant, false);
    EXPECT_EQ(Setting(kChassisMode), static_cast<int>(FanControlMode::kDetectType)) << "the kind was chosen";
    EXPECT_TRUE(ToBytes(Settings()) == settings) << "the settings were changed";
    EXPECT_EQ(Registers(0, 0x60, 16), before);

    sim::FailVariableReads(nullptr);
    LoadFanControlSettings();
    EXPECT_FALSE(AreFanSettingsUnreadable());
    EXPECT_EQ(CurrentFanTable(kChassis).variant, FanVariant::kB);
    EXPECT_EQ(CurrentFanTable(kChassis).minimumDuty, 102);
  }

  // Calibration data that no variant uses decides nothing.
  const uint32_t none[] = {0, 0};
  ASSERT_EQ(efi::WriteValue(variables::kFanCalibrationFlags, efi::kNvBs, none), EFI_SUCCESS);
  failing = &variables::kFanCalibrationData;
  LoadFanControlSettings();
  sim::FailVariableReads([](const efi::VariableName& read) {
    return read.name == failing->name && read.vendor == failing->vendor ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  LoadFanControlSettings();
  EXPECT_FALSE(AreFanSettingsUnreadable());
  EXPECT_EQ(CurrentFanTable(kChassis).minimumDuty, 153);
  sim::FailVariableReads(nullptr);
}

}  // namespace
}  // namespace zentor
