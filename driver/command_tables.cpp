// Binds the engine's exit commands and hot keys to the graphical setup's handlers.
#include "engine/key_map.h"
#include "engine/special_controls.h"
#include "frontend/dialogs/boot_menu_popup.h"
#include "frontend/dialogs/exit_commands.h"
#include "frontend/dialogs/screenshot.h"
#include "frontend/pages/advanced_page.h"
#include "frontend/pages/fan_page.h"
#include "frontend/pages/search_page.h"
#include "frontend/pages/tree_map_page.h"
#include "update/flash_utility.h"

namespace zentor {
namespace {

constexpr ExitCommandRow kExitCommands[] = {
    {EXIT_CMD_FLASH_UTILITY, FlashUtilityCommand},
    {EXIT_CMD_SAVE_AND_EXIT, ExitCmdSaveAndExit},
    {EXIT_CMD_EXIT_WITHOUT_SAVING, ExitCmdExitWithoutSaving},
    {EXIT_CMD_SAVE_AND_RESET, ExitCmdSaveAndReset},
    {EXIT_CMD_RESET_WITHOUT_SAVING, ExitCmdResetWithoutSaving},
    {EXIT_CMD_SAVE_CHANGES, ExitCmdSaveChanges},
    {EXIT_CMD_LOAD_PREVIOUS_VALUES, ExitCmdLoadPreviousValues},
    {EXIT_CMD_LOAD_OPTIMIZED_DEFAULTS, ExitCmdLoadOptimizedDefaults},
    {EXIT_CMD_SAVE_USER_DEFAULTS, ExitCmdSaveUserDefaults},
    {EXIT_CMD_RESTORE_USER_DEFAULTS, ExitCmdRestoreUserDefaults},
};

constexpr GuiHotKey kGuiHotKeys[] = {
    {efi::ScanCode::kF3, OnMyFavoriteHotKey},        {efi::ScanCode::kF7, OnModeSwitchHotKey},
    {efi::ScanCode::kF8, OnBootMenuHotKey},          {efi::ScanCode::kF9, OnSearchHotKey},
    {efi::ScanCode::kF12, OnScreenshotHotKey},       {efi::ScanCode::kF6, OnFanControlHotKey},
    {efi::ScanCode::kF10, OnSaveAndResetHotKey},     {efi::ScanCode::kF2, OnPreviousValuesHotKey},
    {efi::ScanCode::kF5, OnOptimizedDefaultsHotKey}, {efi::ScanCode::kF1, OnHelpHotKey},
    {efi::ScanCode::kEscape, OnExitHotKey},
};

}  // namespace

constinit const std::span<const ExitCommandRow> kExitCommandTable = kExitCommands;
constinit const std::span<const GuiHotKey> kGuiHotKeyTable = kGuiHotKeys;

}  // namespace zentor
