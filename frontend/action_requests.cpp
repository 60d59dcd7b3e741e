// What a form set's driver may ask of setup when its callback returns.
#include "efi/protocols/hii.h"
#include "engine/config_callbacks.h"
#include "engine/question_values.h"
#include "frontend/dialogs/exit_commands.h"
#include "frontend/pages/form_pages.h"
#include "include/form_page_view.h"

namespace zentor {

void ProcessBrowserActionRequest(efi::BrowserActionRequest request) {
  using enum efi::BrowserActionRequest;
  const std::optional<PageNumber> page = ShownFormPageNumber();
  if (!page) return;
  switch (request) {
    case kReset: return ExitCmdResetWithoutSaving();
    case kSubmit: return ExitCmdSaveAndExit();
    case kExit: return ExitCmdExitWithoutSaving();
    case kFormSubmitExit:
    case kFormApply:
      // Leaving the form would tell the user that it has been stored.
      if (const efi::Status status = SubmitPageValues(*page); Failed(status)) return ReportFailedSave(status);
      break;
    case kFormDiscardExit:
    case kFormDiscard:
      gDiscardRequested = true;
      efi::IgnoreError(DiscardPageValues(*page));
      break;
    default: return;
  }
  if (request == kFormSubmitExit || request == kFormDiscardExit) LeaveCurrentForm();
}

}  // namespace zentor
