// The commands that save, discard or replace the settings, or leave setup. Each asks first and returns
// at once; the exit items, the hot keys and the pages' buttons all come here.
#pragma once

#include <span>

#include "efi/types.h"
#include "engine/setup_tables.h"

namespace zentor {

// The handlers of the engine's exit-command table.
void ExitCmdSaveAndExit();
void ExitCmdExitWithoutSaving();
void ExitCmdSaveChanges();
void ExitCmdLoadPreviousValues();
void ExitCmdLoadOptimizedDefaults();
void ExitCmdSaveUserDefaults();
void ExitCmdRestoreUserDefaults();
void ExitCmdSaveAndReset();  // Opens the change review.
void ExitCmdResetWithoutSaving();

// Saves and resets without the review: offered in place of a launch while a reset is pending.
void ConfirmSaveAndReset();
// Discards the changes and goes to the start menu.
void ConfirmLeaveToStartMenu();

// Rows of the hot-key table. Each acts only on the pages that it is meant for.
void OnHelpHotKey();
void OnPreviousValuesHotKey();
void OnOptimizedDefaultsHotKey();
void OnSaveAndResetHotKey();
void OnExitHotKey();

// Stores the settings together with what the front end keeps itself. When the settings cannot all be stored
// the user has been told, also of a part that was stored, the current page is on screen again and the edits
// are still there. Once they are stored the save counts as done; the front end's own choices failing is told
// apart.
[[nodiscard]] bool SaveSetup();
void ReportFailedSave(efi::Status status, bool storedInPart = false);
// After a driver's form asked to be stored, with the variables whose stores took another value: those are
// saved as by a save, so a reset that they need outlives a discard of the rest. A failure is told, with
// whether part was stored; false then.
bool NoteFormApplied(efi::Status status, std::span<const VariableIndex> changed);

// Ends the main loop; the system is reset on the way out.
void LeaveSetupWithReset();

}  // namespace zentor
