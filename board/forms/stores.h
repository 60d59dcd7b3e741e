// The variables in which the board's settings live, field by field.
#pragma once

#include <cstddef>
#include <cstdint>

#include "include/fan_variables.h"
#include "include/setup_variables.h"

namespace board {

inline constexpr efi::Guid kMainFormSetGuid = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;

// Setup itself knows the fields whose offsets are asserted below; the others are the board's to arrange.
struct [[gnu::packed]] SetupSettings {
  static constexpr efi::VariableName kVariable = zentor::variables::kBoardSetup;

  uint8_t reserved0[4];
  uint8_t fastBoot;
  uint8_t bootAfterPowerLoss;
  uint8_t reserved6[7];
  uint8_t firmwareTpm;
  uint8_t reserved14[4];
  uint8_t discreteTpm;
  uint8_t reserved19[21];
  uint8_t securityDevice;
  uint8_t reserved41[22];
  uint8_t dramProfile;  // 0 is none

  uint8_t overclockTuner;
  uint16_t baseClock;
  uint8_t memoryFrequency;
  uint8_t coreRatio;
  uint8_t coreVoltageMode;
  uint8_t voltageOffsetSign;
  uint16_t voltageOffset;
  uint16_t manualCoreVoltage;
  uint8_t loadLine;
  uint8_t dramVoltage;
  uint8_t memoryTimings[4];
  uint8_t commandRate;
  uint8_t curveOffset;
  uint8_t virtualization;
  uint8_t multithreading;
  uint8_t idleStates;
  uint8_t activeCores;
  uint8_t audio;
  uint8_t lan;
  uint8_t lighting;
  uint8_t serialPort;
  uint8_t serialAddress;
  uint8_t smbusAddress;
  uint8_t sataMode;
  uint8_t smartSelfTest;
  uint8_t sataHotPlug[4];
  uint8_t legacyUsb;
  uint8_t xhciHandOff;
  uint8_t powerRestore;
  uint8_t wakeOnPcie;
  uint8_t wakeOnAlarm;
  uint8_t alarmHour;
  uint8_t alarmMinute;
  uint8_t numLock;
  uint8_t above4gDecoding;
  uint8_t resizableBar;
  uint8_t displayOrder[3];
  char16_t assetTag[16];
  uint8_t monitored[8];
  uint8_t standbySaving;
  uint8_t reserved153[96];

  uint8_t sataDisabled;
  uint8_t reserved250[112];
  uint8_t postDelay;
  uint8_t waitOnError;
  uint8_t reserved364[70];
  uint8_t csmChoice;
  uint8_t csmState;
  uint8_t reserved436[4];
  uint8_t bootDeviceControl;
  uint8_t networkLaunch;
  uint8_t storageLaunch;
  uint8_t videoLaunch;
  uint8_t expansionLaunch;
  uint8_t reserved445[3];
  uint8_t startInEasyMode;
  uint8_t tuningProfile;
  uint8_t hideTooltips;
  uint8_t reserved451;
};
static_assert(sizeof(SetupSettings) == 452);
static_assert(offsetof(SetupSettings, firmwareTpm) == 13 && offsetof(SetupSettings, securityDevice) == 40);
static_assert(offsetof(SetupSettings, sataDisabled) == 249 && offsetof(SetupSettings, postDelay) == 362);
static_assert(offsetof(SetupSettings, csmChoice) == 434 && offsetof(SetupSettings, startInEasyMode) == 448);

struct FanSettings {
  static constexpr efi::VariableName kVariable = zentor::variables::kFanSettings;
  zentor::FanChannelSettings cpu;
  zentor::FanChannelSettings chassis;
};

struct FanPresets : zentor::FanCurveConfig {
  static constexpr efi::VariableName kVariable = zentor::variables::kFanCurveConfig;
};

struct OverclockSettings {
  static constexpr efi::VariableName kVariable{u"VARSTORE_OCMR_SETTINGS_NAME",
                                               "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid};
  uint8_t reserved0[8];
  uint8_t autoTuning;
  uint8_t reserved9[4];
  uint8_t powerSaving;
  uint8_t reserved14[18];
};

struct SecureBootSettings {
  static constexpr efi::VariableName kVariable{u"SecureBootSetup", kMainFormSetGuid};
  uint8_t enabled;
  uint8_t customMode;
  uint8_t reserved[5];
};

struct NetworkSettings {
  static constexpr efi::VariableName kVariable = zentor::variables::kNetworkStack;
  uint8_t enabled;
  uint8_t ipv4Boot;
  uint8_t ipv6Boot;
  uint8_t bootWaitTime;
  uint8_t reserved[4];
};
static_assert(sizeof(NetworkSettings) == 8);

struct PasswordCheckSettings {
  static constexpr efi::VariableName kVariable{u"CheckUserPSW", "EF08280A-BC68-491B-AB3B-592562DAE583"_guid};
  uint8_t atEveryStart;
};

// Setup's own variables, on which the board's forms put questions.
struct EngineSettings {
  static constexpr efi::VariableName kVariable = zentor::variables::kEngineSetup;
  uint8_t userPassword[40];
  uint8_t administratorPassword[40];
  uint8_t postDisplay;
};

struct DriveSecurityPage {
  static constexpr efi::VariableName kVariable = zentor::variables::kHddSecurity;
  uint16_t driveCount;
  uint16_t supported;
  uint16_t enabled;
  uint16_t locked;
  uint16_t frozen;
  uint16_t userPasswordSet;
  uint16_t masterPasswordSet;
  uint16_t masterPasswordUsable;
  uint16_t masterPasswordShown;
  char16_t userPassword[32];
  char16_t masterPassword[32];
};
static_assert(sizeof(DriveSecurityPage) == 146);

}  // namespace board
