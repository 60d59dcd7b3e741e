#include "frontend/special_gotos.h"

#include "engine/config_callbacks.h"
#include "engine/ifr/special_conditions.h"
#include "engine/save.h"
#include "engine/special_controls.h"
#include "frontend/dialogs/confirm_dialog.h"
#include "frontend/item_update.h"
#include "frontend/launch_gate.h"
#include "frontend/page_display.h"
#include "frontend/screen_hand_over.h"
#include "include/boot_manager.h"
#include "include/driver_health.h"
#include "include/hdd_security.h"

namespace zentor {
namespace {

void BootDevice(uint16_t index) {
  if (!MayLaunchFromSetup()) return;
  const ScreenHandOver handOver;
  efi::IgnoreError(BootDeviceFromMenu(index));
  RefreshOpenPages();
  RequestCurrentPage();
}

bool StartAnyFile(const SpecialVariableRecord& record) {
  const ScreenHandOver handOver;
  return LaunchSpecialFile(record);
}

void LaunchFile(const SpecialVariableRecord& record) {
  if (!MayLaunchFromSetup()) return;
  const bool started = StartAnyFile(record);
  RefreshOpenPages();
  ShowCurrentPage();
  if (!started) ShowNotice(ConfirmRecord(Confirmation::kLaunchRefused));
}

}  // namespace

bool ExecuteSpecialControlGui(ControlRecord& control) {
  const std::optional<SpecialCondition> special = FindConditionSpecialRecord(control);
  if (!special) return false;
  const SpecialVariableRecord record = *special->record;
  const uint16_t value = special->value;
  switch (record.kind) {
    case SpecialKind::kBootOption: BootDevice(value); return true;
    case SpecialKind::kExitCommand: RunExitCommand(static_cast<ExitCommand>(value)); return true;
    case SpecialKind::kCallback:
      efi::IgnoreError(CallbackQuestionChanged(control.formSet, control.questionId, value));
      return false;
    case SpecialKind::kLegacyGroup: OpenLegacyGroup(value); return false;
    case SpecialKind::kHddSecurity: LoadHddSecurityPage(value); return false;
    case SpecialKind::kDriverHealthList:
      efi::IgnoreError(BuildDriverHealthControllerList(value));
      return false;
    case SpecialKind::kDriverHealthAction: ProcessDriverHealthController(control, value); return false;
    default:
      if (!record.launchesFvFile && record.launchPaths.empty()) return false;
      LaunchFile(record);
      return true;
  }
}

}  // namespace zentor
