// The Secure Boot key variables, and the record of their states that the board's forms show.
#pragma once

#include <array>

#include "include/setup_variables.h"

namespace zentor {

enum class KeyState : uint8_t { kAbsent, kPresent, kFactory, kFactoryAndMore, kTestCertificate };

struct KeyVariable {
  efi::VariableName current;
  efi::VariableName factory;
};

inline constexpr efi::Guid kImageSecurityGuid = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid;
inline constexpr KeyVariable kKeyVariables[] = {
    {{u"dbx", kImageSecurityGuid}, {u"dbxDefault", efi::kGlobalVariableGuid}},
    {{u"dbt", kImageSecurityGuid}, {u"dbtDefault", efi::kGlobalVariableGuid}},
    {{u"dbr", kImageSecurityGuid}, {u"dbrDefault", efi::kGlobalVariableGuid}},
    {{u"db", kImageSecurityGuid}, {u"dbDefault", efi::kGlobalVariableGuid}},
    {{u"KEK", efi::kGlobalVariableGuid}, {u"KEKDefault", efi::kGlobalVariableGuid}},
    {{u"PK", efi::kGlobalVariableGuid}, {u"PKDefault", efi::kGlobalVariableGuid}},
};

// The variable "SecureVarPresent", in the order of kKeyVariables.
using KeyStates = std::array<KeyState, std::size(kKeyVariables)>;
inline constexpr efi::VariableName kKeyStatesVariable{u"SecureVarPresent",
                                                      variables::kSecureBootSetup.vendor};

}  // namespace zentor
