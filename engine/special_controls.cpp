#include "engine/special_controls.h"

#include <algorithm>
#include <utility>

#include "efi/protocols/console.h"
#include "engine/config_callbacks.h"
#include "engine/ifr/special_conditions.h"
#include "engine/post_state.h"
#include "engine/save.h"
#include "include/boot_manager.h"
#include "include/boot_options.h"
#include "include/driver_health.h"
#include "include/hdd_security.h"
#include "include/text_screen.h"

namespace zentor {
namespace {

void ClearConsoleForLaunch() {
  constexpr size_t kWhiteOnBlack = 0x0F;
  if (!gST->conOut) return;
  IgnoreError(gST->conOut->Reset(gST->conOut, false));
  IgnoreError(gST->conOut->SetAttribute(gST->conOut, kWhiteOnBlack));
  IgnoreError(gST->conOut->ClearScreen(gST->conOut));
}

// Nothing may start on settings that need a reset first, so the user is offered that in its place.
void BootDevice(uint16_t index) {
  if (gResetRequired) {
    SaveChangesAndExit();
  } else if (!gStayInSetup) {
    ClearConsoleForLaunch();
    IgnoreError(BootDeviceFromMenu(index));
    InitScreenLayout();
  }
}

bool LaunchFile(const SpecialVariableRecord& record) {
  if (!record.launchesFvFile && record.launchPaths.empty()) return false;
  if (gResetRequired) {
    SaveChangesAndExit();
    return true;
  }
  if (gStayInSetup) return false;

  auto screen = SaveScreenBuffer();
  ClearConsoleForLaunch();
  const bool started = LaunchSpecialFile(record);
  InitScreenLayout();
  if (!started) {
    RestoreScreenBuffer(std::move(screen));
    ShowMessageBoxById(ConfirmRecord(Confirmation::kLaunchRefused), MsgBoxType::kOk);
  }
  return started;
}

}  // namespace

void RunExitCommand(ExitCommand command) {
  for (const ExitCommandRow& row : kExitCommandTable) {
    if (row.command == command) return row.handler();
  }
}

void PublishLegacyDeviceCount() {
  if (const BootOptionRecord* group = CurrentLegacyGroup()) {
    IgnoreError(
        SetQuestionNumber(kLegacyDeviceCountVariable, 0, sizeof(uint16_t), group->legacyDevices.size()));
  }
}

void OpenLegacyGroup(uint16_t index) {
  SelectLegacyBootGroup(index);
  PublishLegacyDeviceCount();
}

bool LaunchSpecialFile(const SpecialVariableRecord& record) {
  if (record.launchesFvFile && !Failed(LaunchFvFileByGuid(record.guid))) return true;
  return std::any_of(record.launchPaths.begin(), record.launchPaths.end(),
                     [](const std::u16string& path) { return !Failed(LaunchFileFromFileSystems(path)); });
}

bool ExecuteSpecialControl(ControlRecord& control) {
  const auto special = FindConditionSpecialRecord(control);
  if (!special) return false;
  switch (special->record->kind) {
    case SpecialKind::kNone: return LaunchFile(*special->record);
    case SpecialKind::kBootOption: BootDevice(special->value); return true;
    case SpecialKind::kExitCommand: RunExitCommand(static_cast<ExitCommand>(special->value)); return true;
    case SpecialKind::kCallback:
      IgnoreError(CallbackQuestionChanged(control.formSet, control.questionId, special->value));
      return false;
    case SpecialKind::kLegacyGroup: OpenLegacyGroup(special->value); return false;
    case SpecialKind::kHddSecurity: LoadHddSecurityPage(special->value); return false;
    case SpecialKind::kDriverHealthList:
      IgnoreError(BuildDriverHealthControllerList(special->value));
      return false;
    case SpecialKind::kDriverHealthAction:
      ProcessDriverHealthController(control, special->value);
      return false;
    default: return false;
  }
}

}  // namespace zentor
