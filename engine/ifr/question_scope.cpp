#include "engine/ifr/question_scope.h"

#include <algorithm>

#include "base/byte_writer.h"
#include "engine/ifr/question.h"
#include "include/string_lookup.h"

namespace zentor {
namespace {

using efi::IfrOp;
using efi::IfrType;

constexpr Guid kMarkedCheckBoxGuid = "7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid;

constexpr uint16_t kStandardDefaultId = 0x0000;
constexpr uint16_t kManufacturingDefaultId = 0x0020;  // Not UEFI's 0x0001.

constexpr unsigned kRefreshUnitsPerSecond = 5;
constexpr uint8_t kShortestRefresh = 1;

uint8_t RefreshUnits(unsigned seconds) {
  return static_cast<uint8_t>(std::min(seconds * kRefreshUnitsPerSecond, 0xFFu));
}

bool IsText(const Opcode& question) { return question.is(IfrOp::kString) || question.is(IfrOp::kPassword); }

// The number of a DEFAULT whose VALUE is nothing but a constant.
Bytes ConstantOf(const Opcode& defaultOp) {
  const Opcode constant = defaultOp.next().next();
  const bool isNumber = constant.code() >= IfrOp::kUint8 && constant.code() <= IfrOp::kUint64;
  if (!defaultOp.next().is(IfrOp::kValue) || !isNumber || constant.opensScope()) return {};
  return ToBytes(constant.tail<efi::IfrHeader>());
}

Bytes ReadIfrTypedValue(const ControlRecord& control, IfrType type, ByteSpan field) {
  Bytes value = ToBytes(field);
  if (type != IfrType::kBuffer) value.resize(IfrTypeWidth(type));
  if (type != IfrType::kString || !IsText(control.question)) return value;
  const auto id = static_cast<uint16_t>(LoadLittleEndian(value));
  return ByteWriter().Utf16z(GetHiiString(control.formSet, id)).Take();
}

void ReadOption(ControlRecord& control, const Opcode& op) {
  const auto option = op.as<efi::IfrOption>();
  const Bytes value = ReadIfrTypedValue(control, option.type, op.tail<efi::IfrOption>());
  if (option.flags & efi::kIfrOptionDefault) control.standardDefault = value;
  if (option.flags & efi::kIfrOptionDefaultMfg) control.manufacturingDefault = value;
}

void ReadDefault(ControlRecord& control, const Opcode& op) {
  const auto fields = op.as<efi::IfrDefault>();
  const bool computed = fields.type == IfrType::kOther || (op.opensScope() && fields.type > IfrType::kBuffer);
  const Bytes value =
      computed ? ConstantOf(op) : ReadIfrTypedValue(control, fields.type, op.tail<efi::IfrDefault>());
  if (value.empty()) {
    control.defaultFromExpression |= computed;
    return;
  }
  if (fields.defaultId == kStandardDefaultId) control.standardDefault = value;
  if (fields.defaultId == kManufacturingDefaultId) control.manufacturingDefault = value;
  control.storeDefaults.push_back({fields.defaultId, value});
}

void ReadCheckBoxDefaults(ControlRecord& control) {
  const uint8_t flags = control.question.as<efi::IfrFlaggedQuestion>().flags;
  if (flags & efi::kIfrCheckBoxDefault) control.standardDefault = {std::byte{1}};
  if (flags & efi::kIfrCheckBoxDefaultMfg) control.manufacturingDefault = {std::byte{1}};
}

// A question with any default has all of them, in its own width; those not given are zero.
void EqualizeDefaults(ControlRecord& control) {
  size_t width = std::max(control.standardDefault.size(), control.manufacturingDefault.size());
  for (const DefaultStoreValue& entry : control.storeDefaults) width = std::max(width, entry.value.size());
  if (width == 0) return;
  if (const size_t own = GetControlStorageWidth(control)) width = own;
  control.standardDefault.resize(width);
  control.manufacturingDefault.resize(width);
  for (DefaultStoreValue& entry : control.storeDefaults) entry.value.resize(width);
}

uint8_t ImpliedRefreshInterval(const ControlRecord& control) {
  const Opcode& question = control.question;
  if (GetQuestionClockStorage(question) == efi::IfrClockStorage::kClock) return RefreshUnits(1);
  return IsPolledAction(control) ? kShortestRefresh : 0;
}

}  // namespace

void ParseQuestionScope(ControlRecord& control) {
  const uint8_t flags = control.question.as<efi::IfrQuestion>().questionFlags;
  control.readOnly |= (flags & efi::kIfrQuestionReadOnly) != 0;
  control.hasCallback = flags & efi::kIfrQuestionCallback;
  control.resetRequired = flags & efi::kIfrQuestionResetRequired;
  control.refreshInterval = ImpliedRefreshInterval(control);
  if (control.question.is(IfrOp::kCheckBox)) ReadCheckBoxDefaults(control);

  for (const Opcode& op : control.question.descendants()) {
    switch (op.code()) {
      case IfrOp::kOneOfOption: ReadOption(control, op); break;
      case IfrOp::kDefault: ReadDefault(control, op); break;
      case IfrOp::kLocked: control.readOnly = true; break;
      case IfrOp::kRefresh:
        control.refreshInterval = RefreshUnits(op.as<efi::IfrByteOperand>().operand);
        break;
      case IfrOp::kRefreshId: control.hasRefreshId = true; break;
      default: break;
    }
  }
  control.devicePathId = control.question.find(IfrOp::kVarStoreDevice).as<efi::IfrIdOperand>().id;
  EqualizeDefaults(control);
}

ControlType GetCheckboxControlType(const Opcode& checkBox) {
  for (const Opcode& op : checkBox.descendants()) {
    if (op.is(IfrOp::kGuid) && op.as<efi::IfrGuidOperand>().guid.value() == kMarkedCheckBoxGuid) {
      return ControlType::kMarkedCheckBox;
    }
  }
  return ControlType::kCheckBox;
}

size_t IfrTypeWidth(IfrType type) {
  switch (type) {
    case IfrType::kUint8:
    case IfrType::kBoolean: return sizeof(uint8_t);
    case IfrType::kUint16:
    case IfrType::kString: return sizeof(uint16_t);
    case IfrType::kUint32: return sizeof(uint32_t);
    case IfrType::kUint64: return sizeof(uint64_t);
    case IfrType::kTime: return sizeof(efi::IfrTimeValue);
    case IfrType::kDate: return sizeof(efi::IfrDateValue);
    case IfrType::kRef: return sizeof(efi::IfrRefValue);
    default: return 0;
  }
}

}  // namespace zentor
