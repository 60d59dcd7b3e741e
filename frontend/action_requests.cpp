// What a form set's driver may ask of setup when its callback returns.
#include <optional>

#include "efi/protocols/hii.h"
#include "engine/question_values.h"
#include "frontend/browsed_forms.h"
#include "frontend/dialogs/exit_commands.h"
#include "frontend/pages/form_pages.h"
#include "include/form_page_view.h"

namespace zentor {

efi::Status ProcessBrowserActionRequest(efi::BrowserActionRequest request) {
  using enum efi::BrowserActionRequest;
  const std::optional<PageNumber> page = ShownFormPageNumber();
  if (!page) return EFI_SUCCESS;
  // Forms that their driver shows from a callback end with their own browser, and not the visit.
  if (const std::optional<efi::Status> left = LeaveBrowsedForms(request)) return *left;
  efi::Status status = EFI_SUCCESS;
  switch (request) {
    case kReset: ExitCmdResetWithoutSaving(); return status;
    case kSubmit: ExitCmdSaveAndExit(); return status;
    case kExit: ExitCmdExitWithoutSaving(); return status;
    case kFormSubmitExit:
    case kFormApply: {
      std::vector<VariableIndex> changed;
      status = SubmitPageValues(*page, &changed);
      // Leaving the form would tell the user that it has been stored.
      if (!NoteFormApplied(status, changed)) return status;
      break;
    }
    case kFormDiscardExit:
    case kFormDiscard: status = DiscardPageValues(*page); break;
    default: return status;
  }
  if (request == kFormSubmitExit || request == kFormDiscardExit) LeaveCurrentForm();
  return status;
}

}  // namespace zentor
