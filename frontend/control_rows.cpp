#include "frontend/control_rows.h"

#include <algorithm>
#include <bit>

#include "data/layouts/control_rows.h"
#include "engine/ifr/question.h"
#include "frontend/form_lookup.h"
#include "frontend/item_values.h"
#include "frontend/page_rows.h"
#include "include/string_lookup.h"
#include "platform/board/board_services.h"

namespace zentor {
namespace {

using namespace layouts::control_rows;

constexpr uint8_t kSensorRefreshSeconds = 3;
// What a control's refresh interval is divided by to give its period in seconds.
constexpr int kClockIntervalDivisor = 5;
constexpr int kIntervalDivisor = 10;

// The form's id if it is one of the board's own, some of which have a special look; else 0.
uint16_t BoardFormOf(const ControlRecord& control) {
  const PageRecord* page = GetPageRecord(control.page);
  return page && IsInFormSet(*page, kMainFormSetGuid) ? page->formId : 0;
}

GuiValueType NumberType(const Opcode& question) {
  constexpr GuiValueType kUnsigned[] = {GUI_VALUE_U8, GUI_VALUE_U16, GUI_VALUE_U32, GUI_VALUE_U64};
  constexpr GuiValueType kSigned[] = {GUI_VALUE_I8, GUI_VALUE_I16, GUI_VALUE_I32, GUI_VALUE_I64};
  const int size = std::countr_zero(std::clamp<size_t>(GetQuestionValueWidth(question), 1, 8));
  return GetQuestionDisplay(question) == efi::IfrDisplay::kSigned ? kSigned[size] : kUnsigned[size];
}

uint8_t RefreshSeconds(const ControlRecord& control) {
  const uint8_t interval = control.refreshInterval;
  if (interval == 0) {
    const bool isSensor =
        control.type == ControlType::kOneOf && control.hasCallback && BoardFormOf(control) == kMonitorFormId;
    return isSensor ? kSensorRefreshSeconds : 0;
  }
  if (control.type == ControlType::kAction) return interval;
  const bool isClock = control.type == ControlType::kDate || control.type == ControlType::kTime;
  return std::max(1, interval / (isClock ? kClockIntervalDivisor : kIntervalDivisor));
}

void RefreshEvery(SetupItemNode& node, uint8_t seconds) {
  node.item.refreshPeriod = seconds;
  node.item.refreshCountdown = seconds;
}

class RowBuilder {
 public:
  RowBuilder(SetupItemNode& list, std::shared_ptr<ControlRecord> control, const ControlRowOptions& options)
      : control_(std::move(control)),
        options_(options),
        form_(BoardFormOf(*control_)),
        row_(AppendRow(list, {IsStatement() ? kTextRow : kRow, kNoNode, GUI_TYPE_PANEL_CONTAINER}, kLayout)) {
    row_.item.kind = ItemKind::kControlRow;
    row_.item.control = control_;
    row_.item.on.focus = options.onFocus;
    if (options.help) row_.item.value = *options.help;
  }

  SetupItemNode& Build() {
    switch (control_->type) {
      case ControlType::kGoto:
      case ControlType::kGotoQuestion:
        Add(ItemKind::kLocal, GUI_TYPE_IMAGE, kGotoArrow);
        AddPrompt(GUI_TYPE_BUTTON, kGotoPrompt);
        break;
      case ControlType::kPassword: AddPrompt(GUI_TYPE_BUTTON, kButtonPrompt); break;
      case ControlType::kAction:
        RefreshEvery(AddPrompt(GUI_TYPE_BUTTON, kButtonPrompt), RefreshSeconds(*control_));
        break;
      case ControlType::kSubtitle:
        AddPrompt(GUI_TYPE_TEXT_LABEL, form_ == kCompactTextFormId ? kCompactSubtitle : kSubtitle);
        break;
      case ControlType::kText: AddText(); break;
      default:
        AddPromptAndReadouts();
        AddValue();
        break;
    }
    return row_;
  }

 private:
  bool IsStatement() const {
    return control_->type == ControlType::kSubtitle || control_->type == ControlType::kText;
  }

  SetupItemNode& Add(ItemKind kind, GuiTypeId widget, NodeId layout) {
    SetupItemNode& node = AppendRow(row_, {layout, kNoNode, widget}, kLayout);
    node.item.kind = kind;
    node.item.control = control_;
    return node;
  }

  SetupItemNode& AddPrompt(GuiTypeId widget, NodeId layout) {
    SetupItemNode& prompt = Add(ItemKind::kControlPrompt, widget, layout);
    if (options_.prompt) prompt.item.value = *options_.prompt;
    return prompt;
  }

  void AddText() {
    const bool compact = form_ == kCompactTextFormId;
    if (GetControlPrompt(*control_) == kSeparatorPrompt) {
      Add(ItemKind::kLocal, GUI_TYPE_SEPARATOR, kSeparator);
    } else if (control_->question.as<efi::IfrText>().secondText == 0) {
      AddPrompt(GUI_TYPE_TEXT_LABEL, compact ? kCompactWideText : kWideText);
    } else {
      AddPrompt(GUI_TYPE_TEXT_LABEL, compact ? kCompactTextPrompt : kTextPrompt);
      Add(ItemKind::kControlValue, GUI_TYPE_TEXT_LABEL, compact ? kCompactTextValue : kTextValue);
    }
  }

  std::optional<TimingKind> MeasuredTiming() const {
    if (!options_.withReadouts || (form_ != kTuningFormId && form_ != kMemoryTimingFormId))
      return std::nullopt;
    if (control_->type != ControlType::kOneOf && control_->type != ControlType::kString) return std::nullopt;
    return IsMemoryTimingQuestion(GetQuestionPromptId(control_->question));
  }

  void AddReadout(NodeId layout, TimingColumn column) {
    SetupItemNode& readout = Add(ItemKind::kControlReadout, GUI_TYPE_LABELED_IMAGE, layout);
    readout.item.argument = static_cast<uint32_t>(column);
    RefreshEvery(readout, kSensorRefreshSeconds);
  }

  void AddPromptAndReadouts() {
    const std::optional<TimingKind> timing = MeasuredTiming();
    if (!timing) {
      AddPrompt(GUI_TYPE_TEXT_LABEL, kPrompt);
    } else if (*timing == TimingKind::kVoltage) {
      AddPrompt(GUI_TYPE_TEXT_LABEL, kPromptBesideVoltage);
      AddReadout(kVoltageReadout, TimingColumn::kVoltage);
    } else {
      AddPrompt(GUI_TYPE_TEXT_LABEL, kPromptBesideChannels);
      AddReadout(kReadout, TimingColumn::kChannelA);
      AddReadout(kReadout, TimingColumn::kChannelB);
    }
  }

  SetupItemNode& AddValue(GuiTypeId widget, NodeId layout) {
    SetupItemNode& value = Add(ItemKind::kControlValue, widget, layout);
    RefreshEvery(value, RefreshSeconds(*control_));
    return value;
  }

  void AddValue() {
    switch (control_->type) {
      case ControlType::kOneOf: AddValue(GUI_TYPE_COMBO_BOX, kComboBox); break;
      case ControlType::kCheckBox:
      case ControlType::kMarkedCheckBox: AddValue(GUI_TYPE_ON_OFF_SWITCH, kSwitch); break;
      case ControlType::kNumeric:
        AddValue(GUI_TYPE_EDIT_BOX, kEditBox).valueType = NumberType(control_->question);
        break;
      case ControlType::kString:
        // The board's drivers step their texts with + and -. Anywhere else those are characters.
        AddValue(GUI_TYPE_EDIT_BOX, form_ != 0 && control_->hasCallback ? kEditBox : kTextBox);
        break;
      case ControlType::kOrderedList: AddValue(GUI_TYPE_TEXT_LABEL, kOrderValue); break;
      case ControlType::kDate: AddValue(GUI_TYPE_DATE_PICKER, kClockValue); break;
      case ControlType::kTime: AddValue(GUI_TYPE_TIME_PICKER, kClockValue); break;
      default: break;
    }
  }

  const std::shared_ptr<ControlRecord> control_;
  const ControlRowOptions& options_;
  const uint16_t form_;
  SetupItemNode& row_;
};

}  // namespace

SetupItemNode& BuildControlItemNodes(SetupItemNode& list, std::shared_ptr<ControlRecord> control,
                                     const ControlRowOptions& options) {
  return RowBuilder(list, std::move(control), options).Build();
}

std::u16string GetRowHelp(const SetupItemData& row) {
  if (row.value.HasValue()) return row.value.Text();
  return row.control ? GetHiiString(row.control->formSet, row.control->helpId) : std::u16string();
}

SetupItemNode* FindControlRow(SetupItemNode& list, uint16_t ordinal, uint16_t scopeOpcodeCount) {
  for (const auto& row : list.children) {
    const ControlRecord* control = row->item.control.get();
    if (control && control->ordinal == ordinal && control->scopeOpcodeCount == scopeOpcodeCount)
      return row.get();
  }
  return nullptr;
}

}  // namespace zentor
