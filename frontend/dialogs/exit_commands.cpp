#include "frontend/dialogs/exit_commands.h"

#include "base/format.h"
#include "data/string_ids.h"
#include "engine/defaults.h"
#include "engine/hii_languages.h"
#include "engine/hooks.h"
#include "engine/save.h"
#include "frontend/change_log.h"
#include "frontend/dialogs/change_review.h"
#include "frontend/dialogs/confirm_dialog.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/favorites.h"
#include "frontend/item_update.h"
#include "frontend/page_display.h"
#include "frontend/pages/advanced_page.h"
#include "frontend/pages/easy_page.h"
#include "frontend/pages/start_menu.h"
#include "frontend/setup_entry.h"
#include "gui/application.h"
#include "include/on_screen_keyboard.h"
#include "platform/board/board_services.h"

namespace zentor {
namespace {

void Confirm(Confirmation question, void (*command)()) { ShowConfirmation(ConfirmRecord(question), command); }

void LeaveSetup() { CGuiApplication::GetInstance().quit = true; }

void ShowReplacedValues() {
  RefreshOpenPages();
  ShowCurrentPage();
}

// The language is stored as soon as it is chosen, so putting it back can fail where nothing else does.
void ReportLanguageNotPutBack(efi::Status status) {
  if (Failed(status))
    GuiMessageBoxTextId(StringId::kError, Format(GetHiiString(StringId::kLanguageNotPutBack), status));
}

// Setup shows the language that the store holds afterwards: the saved one, or the one chosen if it stayed.
// Without a stored language that is the platform's, as at entry.
void ShowStoredLanguage() {
  if (IsUnreadableVariable(kLanguageVariable)) return;
  if (!GetCachedVariableCopy(kLanguageVariable).empty()) {
    AdoptCachedLanguage();
    return;
  }
  const std::string& platform = GetPlatformLanguage(true);
  AdoptLanguage(std::as_bytes(std::span(platform)));
}

void LoadPreviousValuesAndLanguage() {
  const efi::Status language = LoadPreviousValues();
  ShowStoredLanguage();
  ReportLanguageNotPutBack(language);
}

void DiscardChanges() {
  // A reset stays due only for what has been saved; what was saved in this visit stays saved, and its reset
  // due, however many discards follow.
  gResetRequired = gResetRequired && gExitRequested;
  HideOnScreenKeyboard();
  LoadPreviousValuesAndLanguage();
  DiscardFavoriteChanges();
}

// The warning names only what was lost.
void ReportFrontEndChoicesNotSaved(efi::Status favorites, efi::Status order) {
  if (!Failed(favorites) && !Failed(order)) return;
  const StringId message = !Failed(order)       ? StringId::kFavoritesNotSaved
                           : !Failed(favorites) ? StringId::kStartMenuOrderNotSaved
                                                : StringId::kFrontEndChoicesNotSaved;
  GuiMessageBoxTextId(StringId::kWarning,
                      Format(GetHiiString(message), Failed(favorites) ? favorites : order));
}

void ReportNothingChanged(StringId message, efi::Status status) {
  GuiMessageBoxTextId(StringId::kError, Format(GetHiiString(message), status));
  ShowCurrentPage();
}

bool IsMainPageShown() { return gAdvancedPageTree.IsShown() || gEasyPageTree.IsShown(); }

}  // namespace

void ReportFailedSave(efi::Status status, bool storedInPart) {
  const StringId message = storedInPart ? StringId::kSettingsSavedInPart : StringId::kSettingsNotSaved;
  GuiMessageBoxTextId(StringId::kError, Format(GetHiiString(message), status));
}

bool NoteFormApplied(efi::Status status, std::span<const VariableIndex> changed) {
  if (!changed.empty()) {
    gExitRequested = true;
    NoteAppliedValues(changed);
  }
  if (Failed(status)) ReportFailedSave(status, !changed.empty());
  return !Failed(status);
}

bool SaveSetup() {
  if (gEasyPageTree.IsCurrent()) CommitEasyPageChoices();
  std::vector<VariableIndex> failed;
  const efi::Status status = SaveChangesNow(&failed);
  const bool storedInPart = status != EFI_ABORTED && NoteStoredValues(failed);
  if (Failed(status)) {
    // What was stored is saved, so a reset that it needs outlives a discard of the rest.
    if (storedInPart) gExitRequested = true;
    if (status != EFI_ABORTED) ReportFailedSave(status, storedInPart);  // a form that refuses has said why
    ShowCurrentPage();
    return false;
  }
  // The settings are stored now, and what they need, such as a reset, is due whatever becomes of these.
  const efi::Status favorites = SaveMyFavorites();
  ReportFrontEndChoicesNotSaved(favorites, WriteStartMenuOrder());
  return true;
}

void LeaveSetupWithReset() {
  gResetRequired = true;
  LeaveSetup();
}

void ExitCmdSaveAndExit() {
  Confirm(Confirmation::kSaveAndExit, [] {
    if (SaveSetup()) LeaveSetup();
  });
}

void ConfirmSaveAndReset() {
  Confirm(Confirmation::kSaveAndReset, [] {
    if (SaveSetup()) LeaveSetupWithReset();
  });
}

void ExitCmdSaveAndReset() { OpenChangeReview(); }

void ExitCmdSaveChanges() {
  Confirm(Confirmation::kSaveValues, [] {
    if (!SaveSetup()) return;
    gExitRequested = true;
    ShowCurrentPage();
  });
}

void ExitCmdExitWithoutSaving() {
  Confirm(Confirmation::kExitWithoutSaving, [] {
    DiscardChanges();
    LeaveSetup();
  });
}

void ConfirmLeaveToStartMenu() {
  Confirm(Confirmation::kExitWithoutSaving, [] {
    DiscardChanges();
    RefreshOpenPages();
    ShowStartMenu();
  });
}

void ExitCmdResetWithoutSaving() {
  Confirm(Confirmation::kResetWithoutSaving, [] {
    ReportLanguageNotPutBack(PutBackSavedLanguage());
    gExitRequested = false;
    LeaveSetupWithReset();
  });
}

void ExitCmdLoadPreviousValues() {
  Confirm(Confirmation::kLoadPreviousValues, [] {
    LoadPreviousValuesAndLanguage();
    DiscardFavoriteChanges();
    ShowReplacedValues();
  });
}

void ExitCmdLoadOptimizedDefaults() {
  Confirm(Confirmation::kLoadOptimizedDefaults, [] {
    if (Failed(gStdDefaultsStatus))
      return ReportNothingChanged(StringId::kDefaultsNotRead, gStdDefaultsStatus);
    RunLoadDefaultsHook(gStdDefaultsCache);
    SaveSystemTuningBaseline();
    if (gEasyPageTree.IsCurrent()) ReloadEasyPageDefaults();
    ShowReplacedValues();
  });
}

void ExitCmdSaveUserDefaults() {
  Confirm(Confirmation::kSaveUserDefaults, [] {
    if (const efi::Status status = SaveUserDefaults(); Failed(status)) return ReportFailedSave(status);
    ShowCurrentPage();
  });
}

void ExitCmdRestoreUserDefaults() {
  Confirm(Confirmation::kRestoreUserDefaults, [] {
    if (const efi::Status status = RestoreUserDefaults(); Failed(status))
      return ReportNothingChanged(StringId::kUserDefaultsNotRestored, status);
    AdoptCachedLanguage();
    ShowReplacedValues();
  });
}

void OnHelpHotKey() {
  if (!gAdvancedPageTree.IsShown()) return;
  ShowConfirmation({GetHiiString(StringId::kHotKeyHelpTitle), GetHiiString(StringId::kHotKeyHelp)});
}

void OnPreviousValuesHotKey() {
  if (gAdvancedPageTree.IsShown()) ExitCmdLoadPreviousValues();
}

void OnOptimizedDefaultsHotKey() {
  if (IsMainPageShown()) ExitCmdLoadOptimizedDefaults();
}

void OnSaveAndResetHotKey() {
  if (IsMainPageShown()) OpenChangeReview();
}

void OnExitHotKey() { gAdvancedPageTree.IsShown() ? ConfirmLeaveToStartMenu() : ShowCurrentPage(); }

}  // namespace zentor
