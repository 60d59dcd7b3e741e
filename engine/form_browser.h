// The Form Browser 2 protocol: other drivers show their forms in setup with it, and reach the cached
// copies of their variables while the engine is calling them or showing their forms.
#pragma once

#include <optional>
#include <vector>

#include "base/bytes.h"
#include "efi/types.h"

namespace zentor {

// Takes the place of any form browser that is installed already.
efi::Status InstallFormBrowser(efi::Handle handle);
void RemoveExistingFormBrowser();

// What a running SendForm call asked for; the tables then hold these form sets only.
struct SendFormRequest {
  std::vector<efi::HiiHandle> handles;
  std::optional<efi::Guid> formSet;
};
extern std::optional<SendFormRequest> gSendForm;

// Form sets that a driver shows with SendForm from one of its callbacks while setup runs: they open as
// pages of the visit, whatever their class, and the form they open with (the first for 0) leads back to the
// page they came from. The call lasts until the user leaves them.
struct BrowsedForms {
  std::vector<efi::HiiHandle> handles;
  uint16_t returnPage = 0;
  uint16_t formId = 0;
  std::optional<uint16_t> entryPage;  // The page of the form they opened with.
  bool left = false;

  bool Holds(efi::HiiHandle handle) const;
};
extern std::optional<BrowsedForms> gBrowsedForms;

// Writes a variable's cached copy through the installed browser, so only inside a call of the engine or
// while a page of the variable's form set is shown.
efi::Status SetBrowserVariable(const efi::Guid& guid, const char16_t* name, ByteSpan value);

}  // namespace zentor
