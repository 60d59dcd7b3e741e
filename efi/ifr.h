// The UEFI Internal Forms Representation: opcode numbers, flag bits and the fixed part of each opcode.
// The structs are byte-exact and are only ever copied in and out of a package, never overlaid on it.
#pragma once

#include <cstdint>

#include "efi/types.h"

namespace efi {

enum class IfrOp : uint8_t {
  kNone = 0x00,
  kForm = 0x01,
  kSubtitle = 0x02,
  kText = 0x03,
  kImage = 0x04,
  kOneOf = 0x05,
  kCheckBox = 0x06,
  kNumeric = 0x07,
  kPassword = 0x08,
  kOneOfOption = 0x09,
  kSuppressIf = 0x0A,
  kLocked = 0x0B,
  kAction = 0x0C,
  kResetButton = 0x0D,
  kFormSet = 0x0E,
  kRef = 0x0F,
  kNoSubmitIf = 0x10,
  kInconsistentIf = 0x11,
  kEqIdVal = 0x12,
  kEqIdId = 0x13,
  kEqIdValList = 0x14,
  kAnd = 0x15,
  kOr = 0x16,
  kNot = 0x17,
  kRule = 0x18,
  kGrayOutIf = 0x19,
  kDate = 0x1A,
  kTime = 0x1B,
  kString = 0x1C,
  kRefresh = 0x1D,
  kDisableIf = 0x1E,
  kToLower = 0x20,
  kToUpper = 0x21,
  kMap = 0x22,
  kOrderedList = 0x23,
  kVarStore = 0x24,
  kVarStoreNameValue = 0x25,
  kVarStoreEfi = 0x26,
  kVarStoreDevice = 0x27,
  kVersion = 0x28,
  kEnd = 0x29,
  kMatch = 0x2A,
  kGet = 0x2B,
  kSet = 0x2C,
  kRead = 0x2D,
  kWrite = 0x2E,
  kEqual = 0x2F,
  kNotEqual = 0x30,
  kGreaterThan = 0x31,
  kGreaterEqual = 0x32,
  kLessThan = 0x33,
  kLessEqual = 0x34,
  kBitwiseAnd = 0x35,
  kBitwiseOr = 0x36,
  kBitwiseNot = 0x37,
  kShiftLeft = 0x38,
  kShiftRight = 0x39,
  kAdd = 0x3A,
  kSubtract = 0x3B,
  kMultiply = 0x3C,
  kDivide = 0x3D,
  kModulo = 0x3E,
  kRuleRef = 0x3F,
  kQuestionRef1 = 0x40,
  kQuestionRef2 = 0x41,
  kUint8 = 0x42,
  kUint16 = 0x43,
  kUint32 = 0x44,
  kUint64 = 0x45,
  kTrue = 0x46,
  kFalse = 0x47,
  kToUint = 0x48,
  kToString = 0x49,
  kToBoolean = 0x4A,
  kMid = 0x4B,
  kFind = 0x4C,
  kToken = 0x4D,
  kStringRef1 = 0x4E,
  kStringRef2 = 0x4F,
  kConditional = 0x50,
  kQuestionRef3 = 0x51,
  kZero = 0x52,
  kOne = 0x53,
  kOnes = 0x54,
  kUndefined = 0x55,
  kLength = 0x56,
  kDup = 0x57,
  kThis = 0x58,
  kSpan = 0x59,
  kValue = 0x5A,
  kDefault = 0x5B,
  kDefaultStore = 0x5C,
  kFormMap = 0x5D,
  kCatenate = 0x5E,
  kGuid = 0x5F,
  kModalTag = 0x61,
  kRefreshId = 0x62,
};

// The type of an option, default, expression or callback value.
enum class IfrType : uint8_t {
  kUint8 = 0,
  kUint16 = 1,
  kUint32 = 2,
  kUint64 = 3,
  kBoolean = 4,
  kTime = 5,
  kDate = 6,
  kString = 7,
  kOther = 8,
  kUndefined = 9,
  kAction = 10,
  kBuffer = 11,
  kRef = 12,
};

inline constexpr uint8_t kIfrScopeBit = 0x80;
inline constexpr uint8_t kIfrLengthMask = 0x7F;

inline constexpr uint8_t kIfrQuestionReadOnly = 0x01;
inline constexpr uint8_t kIfrQuestionCallback = 0x04;
inline constexpr uint8_t kIfrQuestionResetRequired = 0x10;

// Flags of ONE_OF and NUMERIC. The size bits are the IfrType of the value.
inline constexpr uint8_t kIfrNumericSizeMask = 0x03;
inline constexpr uint8_t kIfrDisplayMask = 0x30;
enum class IfrDisplay : uint8_t { kSigned = 0x00, kUnsigned = 0x10, kHex = 0x20 };

inline constexpr uint8_t kIfrCheckBoxDefault = 0x01;
inline constexpr uint8_t kIfrCheckBoxDefaultMfg = 0x02;
inline constexpr uint8_t kIfrOptionDefault = 0x10;
inline constexpr uint8_t kIfrOptionDefaultMfg = 0x20;

// Flags of DATE and TIME. Bits 0 to 2 hide the first, second and third field.
inline constexpr uint8_t kIfrStorageMask = 0x30;
enum class IfrClockStorage : uint8_t { kVarStore = 0x00, kClock = 0x10, kWakeup = 0x20, kReserved = 0x30 };

// What a GUID opcode of the common extension family carries.
enum class IfrExtension : uint8_t { kLabel = 0, kClass = 3, kSubclass = 4 };

inline constexpr Guid kIfrExtensionGuid = "0F0B1735-87A0-4193-B266-538C38AF48CE"_guid;
inline constexpr Guid kPlatformSetupClassGuid = "93039971-8545-4B04-B45E-32EB8326040E"_guid;
inline constexpr Guid kDriverHealthClassGuid = "F22FC20C-8CF4-45EB-8E06-AD4E50B95DD3"_guid;
inline constexpr Guid kUserCredentialClassGuid = "337F4407-5AEE-4B83-B2A7-4EADCA3088CD"_guid;
inline constexpr Guid kStandardFormMethodGuid = "3BD2F4EC-E524-46E4-A9D8-510117425562"_guid;

#pragma pack(push, 1)

// A GUID at any byte boundary.
struct IfrGuid {
  IfrGuid() = default;
  IfrGuid(const Guid& guid) { __builtin_memcpy(bytes, &guid, sizeof bytes); }
  Guid value() const { return __builtin_bit_cast(Guid, bytes); }

  uint8_t bytes[16];
};

struct IfrDateValue {
  uint16_t year;
  uint8_t month;
  uint8_t day;
};

struct IfrTimeValue {
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
};

struct IfrRefValue {
  uint16_t questionId;
  uint16_t formId;
  IfrGuid formSet;
  uint16_t devicePath;
};

struct IfrHeader {
  IfrOp code;
  uint8_t lengthAndScope;
};

// Followed by its class GUIDs.
struct IfrFormSet : IfrHeader {
  IfrGuid guid;
  uint16_t title;
  uint16_t help;
  uint8_t classCount;
};

struct IfrForm : IfrHeader {
  uint16_t formId;
  uint16_t title;
};

// Followed by its methods.
struct IfrFormMap : IfrHeader {
  uint16_t formId;
};

struct IfrFormMapMethod {
  uint16_t title;
  IfrGuid method;
};

// Followed by the ASCII name.
struct IfrVarStore : IfrHeader {
  IfrGuid guid;
  uint16_t varStoreId;
  uint16_t size;
};

struct IfrVarStoreNameValue : IfrHeader {
  uint16_t varStoreId;
  IfrGuid guid;
};

// Followed by the ASCII name.
struct IfrVarStoreEfi : IfrVarStoreNameValue {
  uint32_t attributes;
  uint16_t size;
};

struct IfrStatement : IfrHeader {
  uint16_t prompt;
  uint16_t help;
};

struct IfrSubtitle : IfrStatement {
  uint8_t flags;
};

struct IfrText : IfrStatement {
  uint16_t secondText;
};

struct IfrResetButton : IfrStatement {
  uint16_t defaultId;
};

struct IfrQuestion : IfrStatement {
  uint16_t questionId;
  uint16_t varStoreId;
  uint16_t varStoreInfo;  // the offset in a buffer store, the name's string id in a name/value store
  uint8_t questionFlags;
};

// CHECKBOX, DATE and TIME; also ONE_OF and NUMERIC, which minimum, maximum and step follow.
struct IfrFlaggedQuestion : IfrQuestion {
  uint8_t flags;
};

struct IfrPassword : IfrQuestion {
  uint16_t minSize;
  uint16_t maxSize;
};

struct IfrString : IfrQuestion {
  uint8_t minSize;
  uint8_t maxSize;
  uint8_t flags;
};

struct IfrOrderedList : IfrQuestion {
  uint8_t maxContainers;
  uint8_t flags;
};

struct IfrAction : IfrQuestion {
  uint16_t config;
};

// The forms of REF differ only in length; a bare IfrQuestion takes its target from its value.
struct IfrRef : IfrQuestion {
  uint16_t formId;
};

struct IfrRef2 : IfrRef {
  uint16_t targetQuestion;
};

struct IfrRef3 : IfrRef2 {
  IfrGuid formSet;
};

struct IfrRef4 : IfrRef3 {
  uint16_t devicePath;
};

// Followed by the value.
struct IfrOption : IfrHeader {
  uint16_t text;
  uint8_t flags;
  IfrType type;
};

// Followed by the value, or by a scope that holds a VALUE expression.
struct IfrDefault : IfrHeader {
  uint16_t defaultId;
  IfrType type;
};

struct IfrDefaultStore : IfrHeader {
  uint16_t name;
  uint16_t defaultId;
};

// REFRESH, RULE, RULE_REF, TO_STRING, FIND and SPAN.
struct IfrByteOperand : IfrHeader {
  uint8_t operand;
};

// INCONSISTENT_IF, NO_SUBMIT_IF, VARSTORE_DEVICE, QUESTION_REF1 and STRING_REF1.
struct IfrIdOperand : IfrHeader {
  uint16_t id;
};

// REFRESH_ID and GUID.
struct IfrGuidOperand : IfrHeader {
  IfrGuid guid;
};

struct IfrGuidExtension : IfrGuidOperand {
  IfrExtension extension;
  uint16_t value;
};

struct IfrEqIdVal : IfrHeader {
  uint16_t questionId;
  uint16_t value;
};

struct IfrEqIdId : IfrHeader {
  uint16_t firstId;
  uint16_t secondId;
};

// Followed by the 16-bit values.
struct IfrEqIdValList : IfrHeader {
  uint16_t questionId;
  uint16_t count;
};

// The longest form; the shorter ones lack the GUID, or both fields.
struct IfrQuestionRef3 : IfrHeader {
  uint16_t devicePath;
  IfrGuid formSet;
};

// GET and SET.
struct IfrVarAccess : IfrHeader {
  uint16_t varStoreId;
  uint16_t varStoreInfo;
  IfrType type;
};

#pragma pack(pop)

static_assert(sizeof(IfrRefValue) == 22);
static_assert(sizeof(IfrFormSet) == 23);
static_assert(sizeof(IfrFormMapMethod) == 18);
static_assert(sizeof(IfrVarStore) == 22);
static_assert(sizeof(IfrVarStoreEfi) == 26);
static_assert(sizeof(IfrQuestion) == 13);
static_assert(sizeof(IfrRef4) == 35);
static_assert(sizeof(IfrGuidExtension) == 21);

}  // namespace efi
