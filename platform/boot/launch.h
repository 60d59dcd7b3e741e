// The one routine through which every boot goes, with the hooks and announcements around it.
#pragma once

#include "base/bytes.h"
#include "efi/device_path.h"
#include "efi/variables.h"

namespace zentor {

// Exists only while an option is being booted.
inline constexpr efi::VariableName kBootCurrent{u"BootCurrent", efi::kGlobalVariableGuid};

// Only the failures of a boot option are reported as status codes.
enum class BootOrigin { kBootOption, kFile };

Status LaunchBootDevicePath(const efi::DevicePath& path, ByteSpan loadOptions, BootOrigin origin);

// Assumes the full-size text screen again, whatever the console was last found to have.
void ResetTextScreenSize();

}  // namespace zentor
