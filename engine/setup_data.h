// The compiled setup data that ships in the driver's firmware file: the engine's own variables and
// the pages of the form sets known at build time. Every rebuild of the tables starts from it.
#pragma once

#include <optional>

#include "engine/setup_tables.h"

namespace zentor {

// A control that is not bound to a forms package yet.
struct CompiledControl {
  ControlRecord record;
  uint32_t questionOffset = 0;   // From the start of the package; 0 for none.
  uint32_t conditionOffset = 0;  // From the start of the package; 0 for none.
};

struct CompiledPage {
  PageHeader header;
  std::vector<CompiledControl> controls;
};

struct CompiledPageGroup {
  PageGroupEntry entry;
  uint32_t packageLength = 0;  // Of the forms package that the group's pages were compiled from.
};

// Ids in the program's own strings, for text-mode pages without a banner or a title.
struct StartupRecord {
  uint16_t bannerId = 0;
  uint16_t versionId = 0;
  uint16_t spareId = 0;
};

struct SetupDataBlob {
  efi::Guid rootFormSetGuid{};
  StartupRecord startup;
  ControlRecord spacer;             // The first control template.
  std::vector<CompiledPage> pages;  // Page 0 is the root page.
  std::vector<VariableRecord> variables;
  std::vector<CompiledPageGroup> pageGroups;  // Group 0 is the root form set.
  std::vector<SpecialVariableRecord> specialVariables;
};

extern SetupDataBlob gSetupDataBlob;

std::optional<SetupDataBlob> ParseSetupData(ByteSpan blob);

// Finds the data in the image's own firmware file, and makes it `gSetupDataBlob` and the tables.
efi::Status ReadSetupDataBlob(efi::Handle image);

// Returns the page, variable and page-group lists to the compiled ones, bound to no form set.
void RestoreCompiledTables();

}  // namespace zentor
