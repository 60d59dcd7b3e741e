#include "board/dram_profiles.h"

#include <algorithm>

#include "board/forms/stores.h"
#include "efi/handles.h"
#include "include/protocols/dram_profile.h"
#include "include/protocols/setup_service.h"

namespace board {
namespace {

using zentor::DramProfileProtocol;

// Indexed by the stored field.
constexpr std::u16string_view kDescriptions[] = {u"Disabled", u"DDR4-3200 16-18-18-38 1.35V",
                                                 u"DDR4-3000 15-17-17-35 1.35V"};
constexpr uint8_t kProfileCount = std::size(kDescriptions) - 1;

DramProfileProtocol gProtocol;

// Null while setup is not running.
SetupSettings* CachedSettings() {
  const auto* setup = efi::Locate<zentor::SetupServiceProtocol>();
  const efi::VariableName& variable = SetupSettings::kVariable;
  void* buffer = nullptr;
  uint64_t size = 0;
  if (!setup || Failed(setup->FindCachedVariable(variable.name.data(), &variable.vendor, &buffer, &size)))
    return nullptr;
  return size >= sizeof(SetupSettings) ? static_cast<SetupSettings*>(buffer) : nullptr;
}

void Describe(uint8_t stored) {
  *std::copy(kDescriptions[stored].begin(), kDescriptions[stored].end(), gProtocol.description) = u'\0';
}

zentor::DramProfiles EFIAPI Query() { return zentor::DramProfiles::kBoth; }

efi::Status EFIAPI Select(uint8_t index) {
  SetupSettings* settings = CachedSettings();
  if (!settings) return EFI_NOT_READY;
  settings->dramProfile = index < kProfileCount ? index + 1 : 0;
  Describe(settings->dramProfile);
  return EFI_SUCCESS;
}

efi::Status EFIAPI GetSelection(uint8_t* index) {
  const SetupSettings* settings = CachedSettings();
  if (!settings) return EFI_NOT_READY;
  const uint8_t stored = settings->dramProfile <= kProfileCount ? settings->dramProfile : 0;
  *index = stored == 0 ? DramProfileProtocol::kNoSelection : stored - 1;
  Describe(stored);
  return EFI_SUCCESS;
}

}  // namespace

void InstallDramProfiles() {
  gProtocol = {.Query = Query, .Select = Select, .GetSelection = GetSelection, .description = {}};
  IgnoreError(efi::Install(gProtocol));
}

}  // namespace board
