#include "frontend/question_edit.h"

#include "efi/tables.h"
#include "engine/config_callbacks.h"
#include "engine/config_routing.h"
#include "engine/ifr/conditions.h"
#include "engine/ifr/question.h"
#include "engine/question_values.h"
#include "engine/save.h"
#include "frontend/dialogs/password_dialog.h"
#include "frontend/form_lookup.h"
#include "frontend/item_update.h"
#include "frontend/page_display.h"
#include "frontend/pages/form_pages.h"
#include "frontend/setup_entry.h"
#include "frontend/special_gotos.h"
#include "gui/application.h"
#include "gui/containers/page_container.h"
#include "include/boot_options.h"

namespace zentor {
namespace {

// An action under a SUPPRESS_IF with this constant has its driver rewrite the texts of the page.
constexpr uint16_t kLiveActionMark = 11;

// When the driver refuses a change the old value is back, which the refresh after this shows.
efi::Status TellDriver(const ControlRecord& control) {
  if (!control.hasCallback) return EFI_SUCCESS;
  const efi::Status answer = InvokeConfigCallback(control);
  RepaintScreen();  // some drivers answer with a text box of their own, and leave it there
  return answer;
}

bool StoreValue(const ControlRecord& control, ByteSpan value) {
  SaveControlOldValue(&control);
  if (Failed(SetControlValue(control, value))) return false;
  if (control.resetRequired) gResetRequired = true;
  efi::IgnoreError(TellDriver(control));
  return true;
}

void DeleteLoadOption(const ControlRecord& control, uint16_t number) {
  efi::IgnoreError(control.variable == kDeleteBootOptionVariable ? DeleteBootOption(number)
                                                                 : DeleteDriverOption(number));
  SyncPageSpecialRows();
}

void ChooseOption(const ControlRecord& control, size_t index) {
  const std::vector<ControlOption> options = GetControlOptions(control).options;
  if (index >= options.size()) return;
  const bool stored = StoreValue(control, BytesOf(options[index].value));
  // The cache holds the language chosen even where its store refused it at once, and a save stores it: it is
  // the one to show.
  if (control.variable == kLanguageVariable) AdoptCachedLanguage();
  if (!stored) return;
  const bool deletes =
      control.variable == kDeleteBootOptionVariable || control.variable == kDeleteDriverOptionVariable;
  if (deletes && index != 0) DeleteLoadOption(control, static_cast<uint16_t>(options[index].value));
}

// A picker sets the date or the time of its question, and what is stored with it stays as it is; so the
// store, which the form chooses, is read first, and nothing is written when it cannot be.
void SetDateOrTime(const ControlRecord& control, const efi::Time& picked) {
  efi::Time time{};
  if (Failed(ReadDateTimeQuestion(control, time))) return;
  if (control.type == ControlType::kDate) {
    time.year = picked.year;
    time.month = picked.month;
    time.day = picked.day;
  } else {
    time.hour = picked.hour;
    time.minute = picked.minute;
    time.second = picked.second;
  }
  SaveControlOldValue(&control);
  if (Failed(WriteDateTimeQuestion(control, time))) return;
  if (GetQuestionClockStorage(control.question) != efi::IfrClockStorage::kVarStore) return;
  if (control.resetRequired) gResetRequired = true;
  efi::IgnoreError(TellDriver(control));
}

void RunAction(const ControlRecord& control) {
  efi::IgnoreError(ProcessRefConfigRequest(control));
  SaveControlOldValue(nullptr);
  efi::IgnoreError(TellDriver(control));
}

void FollowGoto(ControlRecord& control) {
  if (ExecuteSpecialControlGui(control) || control.targetPage == kNoPage) return;
  SaveControlOldValue(nullptr);
  const efi::Status answer = TellDriver(control);
  if (!Failed(answer) || answer == EFI_UNSUPPORTED) {
    EnterFormPage(control.targetPage);
  } else {
    RefreshAfterValueChange();
  }
}

bool IsOnMonitorPage(const ControlRecord& control) {
  const PageRecord* page = GetPageRecord(control.page);
  return page && page->formId == kMonitorFormId;
}

// Asks for the question's present value. False when this is not the moment.
bool PollQuestion(const ControlRecord& control) {
  switch (control.type) {
    case ControlType::kDate:
    case ControlType::kTime: return true;
    case ControlType::kOneOf:
    case ControlType::kCheckBox:
    case ControlType::kString:
      if (!gTransitionIdle) return false;  // also while a drop-down is open
      if (IsOnMonitorPage(control) && CGuiApplication::GetInstance().IsButtonHeld()) return false;
      SaveControlOldValue(&control);
      if (control.hasCallback) efi::IgnoreError(InvokeConfigCallback(control));
      return true;
    default: return !Failed(RefreshControlValue(control));
  }
}

void RefreshLiveAction(const ControlRecord& control, SetupItemNode& list) {
  if (GetSuppressIfValue(control.condition, control.question) != kLiveActionMark) return;
  if (control.hasCallback) efi::IgnoreError(InvokeConfigCallback(control, CallbackKind::kRetrieve));
  for (const auto& row : list.children) {
    if (row->item.kind == ItemKind::kControlRow) RefreshControlRowStates(*row);
  }
}

void RefreshDueItem(SetupItemNode& node) {
  const Ref<SetupItemNode> row(node.parent);
  if (!row || !row->parent) return;
  const ControlRecord& control = *node.item.control;
  if (node.item.kind == ItemKind::kControlReadout) {
    if (node.view && node.view->IsOnScreen()) node.RaiseUpdateLevel(UpdateLevel::kText);
  } else if (control.type == ControlType::kAction) {
    RefreshLiveAction(control, *Ref<SetupItemNode>(row->parent));
  } else if (PollQuestion(control)) {
    RefreshControlRowStates(*row);
  }
}

}  // namespace

void ActivateQuestion(SetupItemData& item, const GuiValue& value) {
  ControlRecord& control = *item.control;
  switch (control.type) {
    case ControlType::kGoto:
    case ControlType::kGotoQuestion: return FollowGoto(control);
    case ControlType::kPassword: return OpenPasswordDialog(item.control);
    case ControlType::kAction: RunAction(control); break;
    case ControlType::kDate:
    case ControlType::kTime:
      if (value.HasValue()) SetDateOrTime(control, value.Time());
      break;
    case ControlType::kOneOf: ChooseOption(control, value.Number()); break;
    case ControlType::kString: StoreValue(control, std::as_bytes(std::span(value.Text()))); break;
    default: StoreValue(control, BytesOf(value.Number())); break;
  }
  // The control shows what the user entered, which need not be what was stored.
  item.node->RaiseUpdateLevel(UpdateLevel::kRebuild);
  RefreshAfterValueChange();
  KeepFocusOnPage();
}

void RefreshIntervalTick(SetupItemNode& page) {
  // Collected first, since a driver's callback may change the page.
  std::vector<Ref<SetupItemNode>> due;
  ForEachNode(page, [&due](SetupItemNode& node) {
    SetupItemData& item = node.item;
    if (item.refreshCountdown == 0 || --item.refreshCountdown != 0) return;
    item.refreshCountdown = item.refreshPeriod;
    due.emplace_back(&node);
  });
  if (due.empty()) return;
  const Ref<SetupItemNode> keepAlive(&page);
  for (const auto& node : due) RefreshDueItem(*node);
  ApplyUpdateLevels(page);
}

}  // namespace zentor
