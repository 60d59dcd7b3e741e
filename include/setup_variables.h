// The variables that the engine addresses by a fixed index, with the names and GUIDs under which a
// board's forms declare them. data/setup_data.toml gives their attributes and special kinds.
#pragma once

#include <cstdint>

#include "efi/variables.h"

namespace zentor {

using VariableIndex = uint32_t;

inline constexpr VariableIndex kBoardSetupVariable = 0;
inline constexpr VariableIndex kLanguageVariable = 1;
inline constexpr VariableIndex kBootTimeoutVariable = 2;
inline constexpr VariableIndex kUserDefaultsVariable = 3;
inline constexpr VariableIndex kSpecialControlTextsVariable = 4;
inline constexpr VariableIndex kEngineSetupVariable = 5;
inline constexpr VariableIndex kHddSecurityVariable = 6;
inline constexpr VariableIndex kBootOrderVariable = 7;
inline constexpr VariableIndex kLegacyOrderVariable = 8;
inline constexpr VariableIndex kDeleteBootOptionVariable = 9;
inline constexpr VariableIndex kAddBootOptionVariable = 10;
inline constexpr VariableIndex kBootOptionCountVariable = 11;
inline constexpr VariableIndex kBootDeviceCountVariable = 12;
inline constexpr VariableIndex kLanguageListVariable = 13;
inline constexpr VariableIndex kLegacyGroupCountVariable = 14;
inline constexpr VariableIndex kLegacyDeviceCountVariable = 15;
inline constexpr VariableIndex kDynamicPageCountVariable = 18;
inline constexpr VariableIndex kDriverOptionCountVariable = 22;
inline constexpr VariableIndex kDriverOrderVariable = 23;
inline constexpr VariableIndex kAddDriverOptionVariable = 24;
inline constexpr VariableIndex kDeleteDriverOptionVariable = 25;
inline constexpr VariableIndex kSystemAccessVariable = 27;

namespace variables {

using efi::VariableName;

inline constexpr efi::Guid kBoardGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
inline constexpr efi::Guid kLegacyGuid = "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid;
inline constexpr efi::Guid kEngineGuid = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid;

inline constexpr VariableName kBoardSetup{u"Setup", kBoardGuid};
inline constexpr VariableName kLanguage{u"PlatformLang", efi::kGlobalVariableGuid};
inline constexpr VariableName kBootTimeout{u"Timeout", efi::kGlobalVariableGuid};
inline constexpr VariableName kEngineSetup{u"ORVQLXSetup", kEngineGuid};
inline constexpr VariableName kBootOrder{u"BootOrder", efi::kGlobalVariableGuid};
inline constexpr VariableName kDriverOrder{u"DriverOrder", efi::kGlobalVariableGuid};
inline constexpr VariableName kLegacyOrder{u"LegacyDevOrder", kLegacyGuid};
inline constexpr VariableName kDeleteBootOption{u"DeleteBootOption", kEngineGuid};
inline constexpr VariableName kDeleteDriverOption{u"DeleteDriverOption", kEngineGuid};
inline constexpr VariableName kSecureBootSetup{u"SecureBootSetup",
                                               "7B59104A-C00D-4158-87FF-F04D6396A915"_guid};
inline constexpr VariableName kSystemAccess{u"SystemAccess", "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid};
inline constexpr VariableName kResetPending{u"ResetPending", kEngineGuid};  // Varstore id 0xF017.

// The board's default orders, and its request to start the flash utility.
inline constexpr VariableName kDefaultBootOrder{u"DefaultBootOrder",
                                                "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid};
inline constexpr VariableName kDefaultDriverOrder{u"DefaultDriverOrder",
                                                  "DE788BED-B6E2-4290-BDC8-2ABB65D62178"_guid};
inline constexpr VariableName kDefaultLegacyOrder{u"DefaultLegacyDevOrder",
                                                  "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"_guid};
inline constexpr VariableName kNetworkStack{u"NetworkStackVar", "D1405D16-7AFC-4695-BB12-41459D3695A2"_guid};
inline constexpr VariableName kEnterFlashUtility{u"EnterBrevoUpdate",
                                                 "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid};

// Special variables. A control inside a SUPPRESS_IF that compares the first 16 bits of one of these
// with a value acts on that value; the value 0xFFFF makes it a template, repeated as many times as the
// variable says.

// Boot priorities (a one-of on "BootOrder") and boot-now items (a goto).
inline constexpr VariableName kBootOptionCount{u"BootManager", "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid};
inline constexpr VariableName kBootDeviceCount{u"BootNowCount", "052E6EB0-F240-42C5-8309-45874545C6B4"_guid};
// Driver priorities (a one-of on "DriverOrder").
inline constexpr VariableName kDriverOptionCount{u"DriverManager",
                                                 "C0B4FB05-15E5-4588-9FE9-B3D39C067715"_guid};
// A goto for each legacy group, and a one-of on "LegacyDevOrder" for each device of the chosen group.
inline constexpr VariableName kLegacyGroupCount{u"LegacyDev", kLegacyGuid};
inline constexpr VariableName kLegacyDeviceCount{u"LegacyGroup", kLegacyGuid};
// The language choice (a one-of on "PlatformLang").
inline constexpr VariableName kLanguageList{u"PlatformLangCodes",
                                            "5E1D7C42-93A6-4B0F-8D27-C6F41A9B3E58"_guid};
// A goto for each drive that can be locked.
inline constexpr VariableName kHddSecurity{u"IDESecDev", "3DD0DE67-02D7-4129-914A-9F377CC34B0D"_guid};
// A goto for each form set of another driver.
inline constexpr VariableName kDynamicPageCount{u"DynamicPageCount",
                                                "B63BF800-F267-4F55-9217-E97FB3B69846"_guid};
// A goto for each driver that reports its health (counted by the board), and for each of its controllers.
inline constexpr VariableName kHealthDriverCount{u"DriverHealthCount",
                                                 "7B3E09D4-6C15-4A82-B9F0-2D84E75C1A63"_guid};
inline constexpr VariableName kHealthControllerCount{u"DrvHealthCtrlCnt",
                                                     "58279C2D-FB19-466E-B42E-CD437016DC25"_guid};
// A goto whose texts a driver supplies, and of which it is told.
inline constexpr VariableName kSpecialControlTexts{u"SpecialControlTexts",
                                                   "9A64F2B8-0D3C-47E1-A5B6-81C7D02E94F3"_guid};
// A goto that runs the exit command of the compared value.
inline constexpr VariableName kExitCommands{u"ExitCommands", "D2F85A17-4E9B-4C60-93AD-5B0E7F6218C4"_guid};
// A goto that starts the shell from a file system; any non-zero value serves.
inline constexpr VariableName kLaunchShell{u"LaunchShell", "41C9E6A3-B872-4D15-8E4F-A93D6C507B2E"_guid};

}  // namespace variables
}  // namespace zentor
