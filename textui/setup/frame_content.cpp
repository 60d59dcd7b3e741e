#include "textui/setup/frame_content.h"

#include "data/string_ids.h"
#include "engine/setup_data.h"
#include "include/control_instances.h"
#include "textui/memo_control.h"
#include "textui/setup/control_type_map.h"
#include "textui/setup/menu_bar_control.h"
#include "textui/setup/ui_application.h"

namespace zentor {
namespace {

struct ExitItem {
  StringId prompt;
  StringId help;
};

constexpr ExitItem kExitItemTable[] = {
    {StringId::kLoadFailSafeDefaults, StringId::kLoadFailSafeDefaultsHelp},
    {StringId::kLoadOptimizedDefaults, StringId::kLoadOptimizedDefaultsHelp},
    {StringId::kSaveAndExitSetup, StringId::kSaveAndExitHelp},
    {StringId::kExitWithoutSaving, StringId::kExitWithoutSavingHelp},
    {StringId::kSaveAndReset, StringId::kSaveAndResetHelp},
    {StringId::kResetWithoutSaving, StringId::kResetWithoutSavingHelp},
};

ControlRecord OwnStatement(ControlType type) {
  return {.formSet = kOwnHiiHandle, .type = type, .shown = true};
}

void AddExitItem(UiFrame& frame, const ExitItem& item, UiApplication& application) {
  ControlRecord label = OwnStatement(ControlType::kLabel);
  label.promptId = static_cast<uint16_t>(item.prompt);
  label.helpId = static_cast<uint16_t>(item.help);
  frame.AddControl(CreateSetupControl(label.type, application), label);
}

void AddRow(UiFrame& frame, const ControlInstance& row, UiApplication& application) {
  const ControlRecord& record = *row.control;
  if (record.type == ControlType::kSubtitle) {
    UiControl* heading = frame.AddControl(std::make_unique<MemoControl>(), record);
    if (heading) heading->SetAttributes(kGrayedOutText, 0);
    return;
  }
  std::unique_ptr<SetupControl> control = CreateSetupControl(record.type, application);
  if (control && row.prompt) control->SetPrompt(*row.prompt);
  frame.AddControl(std::move(control), record);
}

void AddPageControls(UiFrame& frame, const PageRecord& page, UiApplication& application) {
  if (page.number == kRootPage) {
    for (const ExitItem& item : kExitItemTable) AddExitItem(frame, item, application);
    return;
  }
  for (const auto& control : page.controls) {
    if (!IsTemplateControl(*control)) {
      AddRow(frame, {control}, application);
      continue;
    }
    for (const ControlInstance& instance : ExpandSpecialControl(*control))
      AddRow(frame, instance, application);
  }
}

void AddFrameTextArea(UiFrame& frame, Justification justification, uint16_t stringId = 0) {
  const FrameDescriptor& layout = frame.descriptor();
  ControlRecord record = OwnStatement(ControlType::kSubtitle);
  record.promptId = stringId;
  auto memo = std::make_unique<MemoControl>();
  memo->SetJustification(justification);
  UiControl& area = *frame.AddControl(std::move(memo), record);

  const int border = layout.bordered ? 1 : 0;
  const int scrollBar = layout.type == FrameType::kHelp ? 1 : 0;
  area.SetPosition(layout.bounds.column + border, layout.bounds.row + border);
  area.SetDimensions(layout.bounds.width - scrollBar - 2 * border, layout.bounds.height - 2 * border);
  area.SetAttributes(layout.foreground, layout.background);
}

void AddMenuBar(UiFrame& frame, PageNumber page, UiApplication& application) {
  ControlRecord record = OwnStatement(ControlType::kMenuBar);
  record.page = page;
  auto bar = std::make_unique<MenuBarControl>(application.pageGroups());
  bar->SetCallback([&application](UiObject&, const ControlCallbackData* data) {
    if (data) application.OnMenuBarSelected(data->targetPage);
  });
  frame.AddControl(std::move(bar), record);
}

}  // namespace

Status FillFrame(UiFrame& frame, const PageRecord& page, UiApplication& application) {
  switch (frame.descriptor().type) {
    case FrameType::kControls: AddPageControls(frame, page, application); break;
    case FrameType::kTitle: AddFrameTextArea(frame, Justification::kCentre); break;
    case FrameType::kBottom:
      AddFrameTextArea(frame, Justification::kCentre, gSetupDataBlob.startup.versionId);
      break;
    case FrameType::kHelp:
    case FrameType::kKeyHelp: AddFrameTextArea(frame, Justification::kLeft); break;
    case FrameType::kMenuBar: AddMenuBar(frame, page.number, application); break;
    case FrameType::kEmpty: break;
    default: return EFI_INVALID_PARAMETER;
  }
  return EFI_SUCCESS;
}

}  // namespace zentor
