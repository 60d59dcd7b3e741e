#include "engine/ifr/question.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "data/string_ids.h"
#include "engine/hii_strings.h"
#include "engine/ifr/conditions.h"
#include "engine/ifr/forms_package.h"

namespace zentor {
namespace {

using efi::IfrOp;
using efi::IfrType;

enum class Limit { kMinimum, kMaximum, kStep };

uint8_t OwnFlags(const Opcode& op) { return op.as<efi::IfrFlaggedQuestion>().flags; }

IfrType NumberType(const Opcode& op) { return static_cast<IfrType>(OwnFlags(op) & efi::kIfrNumericSizeMask); }

// Options of the other types are read as one byte.
size_t NumberWidth(IfrType type) {
  return type <= IfrType::kUint64 ? size_t{1} << static_cast<unsigned>(type) : 1;
}

uint64_t NumericLimit(const Opcode& op, Limit limit) {
  const size_t width = NumberWidth(NumberType(op));
  ByteReader limits(op.tail<efi::IfrFlaggedQuestion>());
  return LoadLittleEndian(limits.Skip(width * static_cast<size_t>(limit)).Bytes(width));
}

size_t OptionWidth(const Opcode& option) { return NumberWidth(option.as<efi::IfrOption>().type); }

// Calls `visit` with each option and the SUPPRESS_IF that encloses it, if any.
template <typename Visit>
void ForEachOption(const ControlRecord& control, Visit visit) {
  Opcode suppressIf;
  for (const Opcode& op : control.question.descendants()) {
    if (!suppressIf.encloses(op)) suppressIf = op.is(IfrOp::kSuppressIf) ? op : Opcode();
    if (op.is(IfrOp::kOneOfOption)) visit(op, suppressIf);
  }
}

std::vector<Opcode> CollectOptions(const ControlRecord& control) {
  std::vector<Opcode> options;
  ForEachOption(control, [&](const Opcode& op, const Opcode& suppressIf) {
    if (GetOptionConditionState(control, suppressIf, op) != ConditionState::kSuppressed)
      options.push_back(op);
  });
  return options;
}

// Gives the control its own copy of the opcodes from its conditions up to `last`, followed by `more`.
void TakePrivateOpcodes(ControlRecord& control, const Opcode& last, ByteSpan more) {
  const Opcode& question = control.question;
  const bool conditional = control.condition.encloses(question);
  const size_t start = conditional ? control.condition.offset() : question.offset();
  const size_t end = last.offset() + last.length();
  const ByteSpan own = ByteSpan(*question.owner()).subspan(start, end - start);
  const auto copy = std::make_shared<IfrBytes>(ByteWriter().Append(own).Append(more).Take());
  control.question = Opcode(copy, question.offset() - start);
  if (conditional) control.condition = Opcode(copy, 0);
}

}  // namespace

bool IsQuestion(const Opcode& op) {
  switch (op.code()) {
    case IfrOp::kOneOf:
    case IfrOp::kCheckBox:
    case IfrOp::kNumeric:
    case IfrOp::kPassword:
    case IfrOp::kAction:
    case IfrOp::kResetButton:
    case IfrOp::kRef:
    case IfrOp::kDate:
    case IfrOp::kTime:
    case IfrOp::kString:
    case IfrOp::kOrderedList: return true;
    default: return false;
  }
}

uint16_t GetQuestionHelpId(const Opcode& op) {
  return IsQuestion(op) || op.is(IfrOp::kText) ? op.as<efi::IfrStatement>().help : 0;
}

uint16_t GetQuestionPromptId(const Opcode& op) {
  return IsQuestion(op) ? op.as<efi::IfrStatement>().prompt : 0;
}

uint16_t GetTitleStringId(const Opcode& op) {
  switch (op.code()) {
    case IfrOp::kForm: return op.as<efi::IfrForm>().title;
    case IfrOp::kSubtitle: return op.as<efi::IfrSubtitle>().prompt;
    case IfrOp::kFormSet: return op.as<efi::IfrFormSet>().title;
    default: return 0;
  }
}

uint64_t GetQuestionMinimum(const Opcode& op) {
  switch (op.code()) {
    case IfrOp::kNumeric: return NumericLimit(op, Limit::kMinimum);
    case IfrOp::kPassword: return op.as<efi::IfrPassword>().minSize;
    case IfrOp::kString: return op.as<efi::IfrString>().minSize;
    default: return 0;
  }
}

uint64_t GetQuestionMaximum(const Opcode& op) {
  switch (op.code()) {
    case IfrOp::kNumeric: return NumericLimit(op, Limit::kMaximum);
    case IfrOp::kPassword: return op.as<efi::IfrPassword>().maxSize;
    case IfrOp::kString: return op.as<efi::IfrString>().maxSize;
    default: return 0;
  }
}

uint64_t GetQuestionStep(const Opcode& op) {
  return op.is(IfrOp::kNumeric) ? NumericLimit(op, Limit::kStep) : 0;
}

efi::IfrDisplay GetQuestionDisplay(const Opcode& op) {
  const auto display = static_cast<efi::IfrDisplay>(OwnFlags(op) & efi::kIfrDisplayMask);
  return op.is(IfrOp::kNumeric) && display <= efi::IfrDisplay::kHex ? display : efi::IfrDisplay::kUnsigned;
}

efi::IfrClockStorage GetQuestionClockStorage(const Opcode& op) {
  if (!op) return efi::IfrClockStorage::kClock;
  if (!op.is(IfrOp::kDate) && !op.is(IfrOp::kTime)) return efi::IfrClockStorage::kVarStore;
  return static_cast<efi::IfrClockStorage>(OwnFlags(op) & efi::kIfrStorageMask);
}

size_t GetQuestionValueWidth(const Opcode& op) {
  switch (op.code()) {
    case IfrOp::kOneOf:
    case IfrOp::kNumeric: return NumberWidth(NumberType(op));
    case IfrOp::kCheckBox: return 1;
    case IfrOp::kPassword:
    case IfrOp::kString: return GetQuestionMaximum(op) * sizeof(char16_t);
    case IfrOp::kDate: return sizeof(efi::IfrDateValue);
    case IfrOp::kTime: return sizeof(efi::IfrTimeValue);
    default: return 0;
  }
}

size_t GetControlStorageWidth(const ControlRecord& control) {
  const Opcode& question = control.question;
  if (!question.is(IfrOp::kOrderedList)) return GetQuestionValueWidth(question);
  return question.as<efi::IfrOrderedList>().maxContainers * OptionWidth(question.find(IfrOp::kOneOfOption));
}

size_t GetQuestionVarOffset(const ControlRecord& control) {
  if (!IsQuestion(control.question)) return 0;
  const bool nameValue = control.variable < gVariableList.size() && gVariableList[control.variable].nameValue;
  return nameValue ? 0 : control.question.as<efi::IfrQuestion>().varStoreInfo;
}

ControlOptions GetControlOptions(const ControlRecord& control) {
  if (control.question.is(IfrOp::kCheckBox)) {
    return {
        gEngineHiiHandle,
        {{static_cast<uint16_t>(StringId::kDisabled), 0}, {static_cast<uint16_t>(StringId::kEnabled), 1}}};
  }
  ControlOptions list{control.formSet, {}};
  for (const Opcode& op : CollectOptions(control)) {
    const auto option = op.as<efi::IfrOption>();
    const uint64_t value = LoadLittleEndian(ByteReader(op.tail<efi::IfrOption>()).Bytes(OptionWidth(op)));
    list.options.push_back({option.text, value, (option.flags & efi::kIfrOptionDefault) != 0});
  }
  return list;
}

std::optional<ControlOption> FindUndeterminedOption(const ControlRecord& control, uint64_t value) {
  std::optional<ControlOption> found;
  if (!control.question.is(IfrOp::kOneOf)) return found;
  ForEachOption(control, [&](const Opcode& op, const Opcode& suppressIf) {
    const uint64_t optionValue =
        LoadLittleEndian(ByteReader(op.tail<efi::IfrOption>()).Bytes(OptionWidth(op)));
    if (found || optionValue != value || !IsOptionUndetermined(control, suppressIf, op)) return;
    const auto option = op.as<efi::IfrOption>();
    found = ControlOption{option.text, value, (option.flags & efi::kIfrOptionDefault) != 0};
  });
  return found;
}

size_t GetOptionValueSize(const ControlRecord& control) {
  const std::vector<Opcode> options = CollectOptions(control);
  return options.empty() ? 0 : OptionWidth(options.front());
}

std::optional<size_t> FindOptionIndex(std::span<const ControlOption> options, uint64_t value) {
  const auto found = std::ranges::find(options, value, &ControlOption::value);
  if (found == options.end()) return std::nullopt;
  return found - options.begin();
}

uint16_t GetSuppressIfValue(const Opcode& conditionStart, const Opcode& statement) {
  if (!conditionStart.is(IfrOp::kSuppressIf)) return kNoSuppressIfValue;
  Opcode comparison;
  for (const Opcode& condition : ListEnclosingConditions(conditionStart, statement)) {
    if (condition.is(IfrOp::kSuppressIf)) comparison = condition.find(IfrOp::kEqIdVal);
  }
  return comparison ? comparison.as<efi::IfrEqIdVal>().value : kNoSuppressIfValue;
}

bool IsPolledAction(const ControlRecord& control) {
  constexpr uint16_t kPolledMark = 11;
  return control.question.is(IfrOp::kAction) &&
         GetSuppressIfValue(control.condition, control.question) == kPolledMark;
}

std::optional<VariableIndex> FindFormSetVariableByVarStoreId(uint16_t varStoreId,
                                                             const ControlRecord& control) {
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    const VariableRecord& variable = gVariableList[index];
    if (variable.formSet == control.formSet && variable.varStoreId == varStoreId) return index;
  }
  return std::nullopt;
}

std::optional<FormSetTitle> GetFormSetTitleHelp(efi::HiiHandle formSet) {
  for (const FormSetRecord& row : gFormSetList) {
    if (row.handle != formSet || !row.package) continue;
    const auto header = FormSetOpcode(row.package).as<efi::IfrFormSet>();
    return FormSetTitle{header.title, header.help};
  }
  return std::nullopt;
}

std::shared_ptr<ControlRecord> CloneControl(const ControlRecord& control) {
  auto clone = std::make_shared<ControlRecord>(control);
  if (const Opcode last = control.question.scopeEnd()) TakePrivateOpcodes(*clone, last, {});
  return clone;
}

void SetQuestionPromptId(ControlRecord& control, uint16_t promptId) {
  auto statement = control.question.as<efi::IfrStatement>();
  control.promptId = statement.prompt = promptId;
  control.question.store(statement);
}

void SetQuestionHelpId(ControlRecord& control, uint16_t helpId) {
  auto statement = control.question.as<efi::IfrStatement>();
  control.helpId = statement.help = helpId;
  control.question.store(statement);
}

void SetQuestionVarOffset(ControlRecord& control, size_t offset) {
  auto question = control.question.as<efi::IfrQuestion>();
  question.varStoreInfo = static_cast<uint16_t>(offset);
  control.question.store(question);
}

void SetControlOptions(ControlRecord& control, std::span<const ControlOption> options) {
  if (!control.question) return;
  const IfrType type = NumberType(control.question);
  const size_t width = NumberWidth(type);
  ByteWriter scope;
  for (const ControlOption& option : options) {
    const efi::IfrHeader header{IfrOp::kOneOfOption, static_cast<uint8_t>(sizeof(efi::IfrOption) + width)};
    const uint8_t flags = static_cast<uint8_t>(type) | (option.isDefault ? efi::kIfrOptionDefault : 0);
    scope.Write(efi::IfrOption{header, option.textId, flags, type})
        .Append(BytesOf(option.value).first(width));
  }
  scope.Write(efi::IfrHeader{IfrOp::kEnd, sizeof(efi::IfrHeader)});
  TakePrivateOpcodes(control, control.question, scope.bytes());

  auto header = control.question.as<efi::IfrHeader>();
  header.lengthAndScope |= efi::kIfrScopeBit;
  control.question.store(header);
}

}  // namespace zentor
