#include "board/global_variables.h"

#include <algorithm>
#include <vector>

#include "board/board.h"
#include "efi/event.h"
#include "efi/variables.h"

namespace board {
namespace {

using efi::Guid;
using efi::kGlobalVariableGuid;
using efi::Status;

constexpr std::u16string_view kOwnNames[] = {u"PlatformLangCodes",      u"PlatformLang",
                                             u"OsIndicationsSupported", u"OsIndications",
                                             u"BootOptionSupport",      u"Timeout"};

constexpr char kLanguages[] = "en-US;fr-FR;zh-cht;chs;ja-JP;de-DE;es-ES;ru-RU;ko-KR";
constexpr char kFirstLanguage[] = "en-US";

efi::RuntimeServices gOriginal;
efi::Event gExitEvent;
std::vector<efi::ListedVariable> gUnreadable;
std::vector<efi::ListedVariable> gUnwritable;

const Guid* VendorFor(const char16_t* name, const Guid* vendor) {
  const bool isOwn = name && vendor && *vendor == kGlobalVariableGuid &&
                     std::count(std::begin(kOwnNames), std::end(kOwnNames), name) != 0;
  return isOwn ? &kBoardVariableGuid : vendor;
}

bool IsListed(const std::vector<efi::ListedVariable>& variables, const char16_t* name, const Guid* vendor) {
  return name && vendor && std::ranges::any_of(variables, [&](const efi::ListedVariable& listed) {
           return listed.vendor == *vendor && listed.name == name;
         });
}

Status EFIAPI GetVariable(const char16_t* name, const Guid* vendor, uint32_t* attributes, size_t* size,
                          void* data) {
  if (IsListed(gUnreadable, name, vendor)) return EFI_DEVICE_ERROR;
  return gOriginal.GetVariable(name, VendorFor(name, vendor), attributes, size, data);
}

Status EFIAPI SetVariable(const char16_t* name, const Guid* vendor, uint32_t attributes, size_t size,
                          const void* data) {
  if (IsListed(gUnwritable, name, vendor)) return EFI_DEVICE_ERROR;
  return gOriginal.SetVariable(name, VendorFor(name, vendor), attributes, size, data);
}

// The board's code does not outlive the boot services.
void EFIAPI RestoreServices(efi::EventHandle, void*) {
  gRT->GetVariable = gOriginal.GetVariable;
  gRT->SetVariable = gOriginal.SetVariable;
  efi::UpdateChecksum(gRT->header);
}

void TakeOverServices() {
  gOriginal = *gRT;
  gRT->GetVariable = GetVariable;
  gRT->SetVariable = SetVariable;
  efi::UpdateChecksum(gRT->header);
  gExitEvent = efi::Event::OnGroup(efi::kExitBootServicesGroup, TPL_NOTIFY, RestoreServices);
}

}  // namespace

void InstallGlobalVariables() {
  if (gExitEvent) return;
  TakeOverServices();
  IgnoreError(efi::WriteValue({u"PlatformLangCodes", kGlobalVariableGuid}, efi::kBsRt, kLanguages));
  const efi::VariableName language{u"PlatformLang", kGlobalVariableGuid};
  if (efi::ReadStored(language).absent())
    IgnoreError(efi::WriteValue(language, efi::kNvBsRt, kFirstLanguage));
}

void MakeUnreadable(const efi::VariableName& variable) {
  gUnreadable.push_back({std::u16string(variable.name), variable.vendor});
}

void MakeUnwritable(const efi::VariableName& variable) {
  gUnwritable.push_back({std::u16string(variable.name), variable.vendor});
}

}  // namespace board
