// The Tool and Exit tabs, whose items run one of setup's commands.
#include "board/forms/main_forms.h"
#include "include/exit_commands.h"

namespace board {
namespace {

using enum zentor::ExitCommand;

constexpr const char16_t* kMemorySlots[] = {u"DIMM_A1", u"DIMM_B1"};

void WriteCommand(MainForms& forms, FormId tab, zentor::ExitCommand command, const Question& item) {
  forms.Special(zentor::variables::kExitCommands, static_cast<uint16_t>(command),
                [&] { forms.Goto(item, {tab}); });
}

}  // namespace

void WriteToolTab(MainForms& forms) {
  WriteCommand(forms, kToolForm, EXIT_CMD_FLASH_UTILITY,
               {.prompt = u"Zentor Brevo Flash Utility",
                .help = u"Updates the BIOS from a USB drive or the internet.",
                .id = kFlashUtilityQuestion});
  forms.Goto({.prompt = u"Zentor User Profile",
              .help = u"Saves the settings to a USB drive, or loads them from one.",
              .flags = efi::kIfrQuestionCallback,
              .id = kUserProfileQuestion},
             {kToolForm});
  forms.SubPage(kMemoryInfoForm, u"Memory Modules", u"What is in each memory slot.", [&forms] {
    uint16_t text = kFirstMemorySlotString;
    for (const char16_t* slot : kMemorySlots) forms.Info(slot, {}, {text++, u"N/A"});
  });
}

void WriteExitTab(MainForms& forms) {
  const auto item = [&](zentor::ExitCommand command, const Text& prompt, const Text& help,
                        QuestionId id = 0) {
    WriteCommand(forms, kExitForm, command, {.prompt = prompt, .help = help, .id = id});
  };
  item(EXIT_CMD_SAVE_AND_RESET, u"Save Changes & Reset", u"Lists the changes, saves them and restarts.");
  item(EXIT_CMD_SAVE_AND_EXIT, u"Save Changes & Exit", u"Saves the changes and goes on to boot.");
  item(EXIT_CMD_EXIT_WITHOUT_SAVING, u"Discard Changes & Exit", u"Goes on to boot without saving.");
  item(EXIT_CMD_RESET_WITHOUT_SAVING, u"Discard Changes & Reset", u"Restarts without saving.");
  forms.Separator();
  item(EXIT_CMD_SAVE_CHANGES, u"Save Changes", u"Saves the changes and stays in setup.");
  item(EXIT_CMD_LOAD_PREVIOUS_VALUES, u"Discard Changes", u"Goes back to the saved settings.");
  forms.Separator();
  item(EXIT_CMD_LOAD_OPTIMIZED_DEFAULTS, u"Load Optimized Defaults",
       u"Gives every setting its factory value.", kLoadDefaultsQuestion);
  item(EXIT_CMD_SAVE_USER_DEFAULTS, u"Save as User Defaults",
       u"Keeps the present settings as your own defaults.", kSaveUserDefaultsQuestion);
  item(EXIT_CMD_RESTORE_USER_DEFAULTS, u"Restore User Defaults", u"Goes back to your own defaults.",
       kRestoreUserDefaultsQuestion);
  forms.Separator();
  forms.Special(zentor::variables::kLaunchShell, 1, [&] {
    forms.Goto({u"Launch EFI Shell from USB", u"Starts Shellx64.efi from the root folder of a drive."},
               {kExitForm});
  });
}

}  // namespace board
