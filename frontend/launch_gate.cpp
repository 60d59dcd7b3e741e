/*
 * Offers a required reset first, then reads gResetRequired again, as the dialog may have changed
 * it.
 */
#include "frontend/launch_gate.h"

#include "engine/post_state.h"
#include "engine/save.h"
#include "frontend/dialogs/exit_commands.h"

namespace zentor {

bool MayLaunchFromSetup() {
  if (gResetRequired) ConfirmSaveAndReset();
  return !gResetRequired && !gStayInSetup;
}

}  // namespace zentor
