// The rest of the platform, as a record that tests read: resets, status codes, ACPI tables and the watchdog.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "efi/tables.h"

namespace sim {

struct ReportedCode {
  uint32_t type;
  uint32_t value;
  efi::Bytes data;   // without its header
  std::string text;  // of a message
};

struct Platform {
  // Through ResetSystem or the reset port; the processor halts.
  std::optional<efi::ResetType> reset;
  std::vector<ReportedCode> statusCodes;
  std::map<size_t, efi::Bytes> acpiTables;
  size_t watchdogSeconds = 0;

  bool HasReported(uint32_t value) const;
};

Platform& GetPlatform();

}  // namespace sim
