#include "board/ifr_builder.h"

#include "efi/protocols/hii.h"

namespace board {
namespace {

using efi::IfrOp;
using efi::IfrType;

constexpr uint8_t kStringBlockEnd = 0x00;
constexpr uint8_t kStringBlockUcs2 = 0x14;
constexpr uint8_t kStringBlockSkip = 0x21;
constexpr uint16_t kLanguageNameId = 1;
constexpr uint16_t kStandardDefaults = 0;

void Append(Bytes& out, efi::ByteSpan bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

template <class T>
void Put(Bytes& out, const T& value) {
  Append(out, std::as_bytes(std::span(&value, 1)));
}

Bytes AsciiBytes(std::string_view text) {
  Bytes bytes;
  Append(bytes, std::as_bytes(std::span(text)));
  Put(bytes, '\0');
  return bytes;
}

Bytes ValueBytes(uint64_t value, IfrType type) {
  constexpr uint8_t kWidthByType[] = {1, 2, 4, 8, 1, 3, 4, 2, 0};
  Bytes bytes;
  Put(bytes, value);
  bytes.resize(kWidthByType[std::min(static_cast<size_t>(type), std::size(kWidthByType) - 1)]);
  return bytes;
}

Bytes LimitBytes(const NumericRange& range) {
  Bytes bytes;
  for (const uint64_t limit : {range.minimum, range.maximum, range.step})
    Append(bytes, ValueBytes(limit, range.type));
  return bytes;
}

template <class Layout>
Bytes Encode(IfrOp op, Layout fields, efi::ByteSpan tail = {}) {
  fields.code = op;
  fields.lengthAndScope = static_cast<uint8_t>(sizeof fields + tail.size());
  Bytes bytes;
  Put(bytes, fields);
  Append(bytes, tail);
  return bytes;
}

Bytes Package(efi::HiiPackageType type, const Bytes& content) {
  Bytes package;
  Put(package,
      efi::HiiPackageHeader{static_cast<uint32_t>(sizeof(efi::HiiPackageHeader) + content.size()), type});
  Append(package, content);
  return package;
}

efi::IfrFlaggedQuestion WithFlags(uint8_t flags) { return {{}, flags}; }

}  // namespace

Expr Equals(QuestionId question, uint16_t value) {
  return {{Encode(IfrOp::kEqIdVal, efi::IfrEqIdVal{{}, question, value})}};
}

Expr EqualsAny(QuestionId question, const std::vector<uint16_t>& values) {
  const efi::IfrEqIdValList list{{}, question, static_cast<uint16_t>(values.size())};
  return {{Encode(IfrOp::kEqIdValList, list, std::as_bytes(std::span(values)))}};
}

Expr SameValue(QuestionId first, QuestionId second) {
  return {{Encode(IfrOp::kEqIdId, efi::IfrEqIdId{{}, first, second})}};
}

Expr ValueOf(QuestionId question) {
  return {{Encode(IfrOp::kQuestionRef1, efi::IfrIdOperand{{}, question})}};
}

Expr Number(uint64_t value) {
  return {{Encode(IfrOp::kUint64, efi::IfrHeader{}, ValueBytes(value, IfrType::kUint64))}};
}

Expr Always() { return Apply(IfrOp::kTrue); }
Expr Never() { return Apply(IfrOp::kFalse); }

Expr Apply(IfrOp op, const std::vector<Expr>& operands, const std::vector<uint8_t>& fields) {
  Expr result;
  for (const Expr& operand : operands) {
    result.opcodes.insert(result.opcodes.end(), operand.opcodes.begin(), operand.opcodes.end());
  }
  result.opcodes.push_back(Encode(op, efi::IfrHeader{}, std::as_bytes(std::span(fields))));
  return result;
}

Expr operator!(const Expr& operand) { return Apply(IfrOp::kNot, {operand}); }
Expr operator&&(const Expr& left, const Expr& right) { return Apply(IfrOp::kAnd, {left, right}); }
Expr operator||(const Expr& left, const Expr& right) { return Apply(IfrOp::kOr, {left, right}); }

void IfrBuilder::EmitBytes(Bytes opcode, const Body& body) {
  if (body) opcode[offsetof(efi::IfrHeader, lengthAndScope)] |= std::byte{efi::kIfrScopeBit};
  Append(opcodes_, opcode);
  if (!body) return;
  body();
  Append(opcodes_, Encode(IfrOp::kEnd, efi::IfrHeader{}));
}

template <class Layout>
void IfrBuilder::Emit(IfrOp op, Layout fields, efi::ByteSpan tail, const Body& body) {
  EmitBytes(Encode(op, fields, tail), body);
}

template <class Layout>
QuestionId IfrBuilder::EmitQuestion(IfrOp op, const Question& question, Layout fields, efi::ByteSpan tail,
                                    const Body& body) {
  const QuestionId id = question.id != 0 ? question.id : nextQuestionId_++;
  fields.prompt = StringId(question.prompt);
  fields.help = StringId(question.help);
  fields.questionId = id;
  fields.varStoreId = question.storage.varStoreId;
  fields.varStoreInfo = question.storage.info;
  fields.questionFlags = question.flags;
  const Body both = [&] {
    if (body) body();
    if (question.scope) question.scope();
  };
  Emit(op, fields, tail, body || question.scope ? both : Body());
  return id;
}

IfrBuilder::IfrBuilder(const FormSetInfo& info) : guid_(info.guid) {
  strings_[kLanguageNameId] = u"English";
  std::vector<efi::Guid> classes = {info.classGuid};
  if (info.secondClassGuid) classes.push_back(*info.secondClassGuid);
  efi::IfrFormSet formSet{{}, info.guid, StringId(info.title), StringId(info.help), uint8_t(classes.size())};
  Emit(IfrOp::kFormSet, formSet, std::as_bytes(std::span(classes)));
  // The form set's scope stays open until FormsPackage().
  opcodes_[offsetof(efi::IfrHeader, lengthAndScope)] |= std::byte{efi::kIfrScopeBit};
  EmitExtension(efi::IfrExtension::kClass, info.formClass);
  EmitExtension(efi::IfrExtension::kSubclass, info.subclass);
  Emit(IfrOp::kDefaultStore, efi::IfrDefaultStore{{}, StringId(u"Standard defaults"), kStandardDefaults});
}

void IfrBuilder::EmitExtension(efi::IfrExtension extension, uint16_t value) {
  Emit(IfrOp::kGuid, efi::IfrGuidExtension{{{}, efi::kIfrExtensionGuid}, extension, value});
}

uint16_t IfrBuilder::StringId(const Text& text) {
  uint16_t id = text.id;
  if (id == 0) {
    const auto [shared, added] = sharedIds_.try_emplace(text.text, nextStringId_);
    if (added) ++nextStringId_;
    id = shared->second;
  }
  strings_[id] = text.text;
  return id;
}

VarStore IfrBuilder::BufferStore(uint16_t id, const efi::Guid& guid, std::string_view name, size_t size) {
  const auto width = static_cast<uint16_t>(size);
  Emit(IfrOp::kVarStore, efi::IfrVarStore{{}, guid, id, width}, AsciiBytes(name));
  return varStores_.emplace_back(
      VarStore{VarStore::Kind::kBuffer, id, guid, {name.begin(), name.end()}, width});
}

VarStore IfrBuilder::EfiStore(uint16_t id, const efi::Guid& guid, std::string_view name, size_t size,
                              uint32_t attributes) {
  const auto width = static_cast<uint16_t>(size);
  Emit(IfrOp::kVarStoreEfi, efi::IfrVarStoreEfi{{{}, id, guid}, attributes, width}, AsciiBytes(name));
  return varStores_.emplace_back(
      VarStore{VarStore::Kind::kEfiVariable, id, guid, {name.begin(), name.end()}, width});
}

VarStore IfrBuilder::NameValueStore(uint16_t id, const efi::Guid& guid) {
  Emit(IfrOp::kVarStoreNameValue, efi::IfrVarStoreNameValue{{}, id, guid});
  return varStores_.emplace_back(VarStore{VarStore::Kind::kNameValue, id, guid, {}, 0});
}

Storage IfrBuilder::Named(const VarStore& nameValueStore, const Text& name) {
  return {nameValueStore.id, StringId(name)};
}

void IfrBuilder::Form(uint16_t id, const Text& title, const Body& body) {
  Emit(IfrOp::kForm, efi::IfrForm{{}, id, StringId(title)}, {}, body);
}

void IfrBuilder::StandardFormMap(uint16_t id, const Text& title, const Body& body) {
  const efi::IfrFormMapMethod method{StringId(title), efi::kStandardFormMethodGuid};
  Emit(IfrOp::kFormMap, efi::IfrFormMap{{}, id}, std::as_bytes(std::span(&method, 1)), body);
}

// An expression of several opcodes is a scope that its first opcode opens.
void IfrBuilder::Write(const Expr& expression) {
  const Body rest = [&] {
    for (const Bytes& opcode : std::span(expression.opcodes).subspan(1)) Append(opcodes_, opcode);
  };
  EmitBytes(expression.opcodes.front(), expression.opcodes.size() > 1 ? rest : Body());
}

Expr IfrBuilder::StringValue(const Text& text) {
  return {{Encode(IfrOp::kStringRef1, efi::IfrIdOperand{{}, StringId(text)})}};
}

void IfrBuilder::EmitCondition(IfrOp op, const Expr& condition, const Body& body) {
  Raw(op, {}, [&] {
    Write(condition);
    body();
  });
}

void IfrBuilder::SuppressIf(const Expr& condition, const Body& body) {
  EmitCondition(IfrOp::kSuppressIf, condition, body);
}

void IfrBuilder::GrayOutIf(const Expr& condition, const Body& body) {
  EmitCondition(IfrOp::kGrayOutIf, condition, body);
}

void IfrBuilder::DisableIf(const Expr& condition, const Body& body) {
  EmitCondition(IfrOp::kDisableIf, condition, body);
}

void IfrBuilder::Subtitle(const Text& prompt) {
  Emit(IfrOp::kSubtitle, efi::IfrSubtitle{{{}, StringId(prompt), StringId({})}, 0}, {}, [] {});
}

void IfrBuilder::Info(const Text& prompt, const Text& help, const Text& value) {
  Emit(IfrOp::kText, efi::IfrText{{{}, StringId(prompt), StringId(help)}, StringId(value)});
}

void IfrBuilder::ResetButton(const Text& prompt, const Text& help, uint16_t defaultId) {
  Emit(IfrOp::kResetButton, efi::IfrResetButton{{{}, StringId(prompt), StringId(help)}, defaultId}, {},
       [] {});
}

void IfrBuilder::Rule(uint8_t id, const Expr& expression) {
  Raw(IfrOp::kRule, {id}, [&] { Write(expression); });
}

void IfrBuilder::AddOption(const Option& option, IfrType type) {
  const auto flags = static_cast<uint8_t>(option.flags | static_cast<uint8_t>(type));
  Emit(IfrOp::kOneOfOption, efi::IfrOption{{}, StringId(option.text), flags, type},
       ValueBytes(option.value, type));
}

Body IfrBuilder::OptionsBody(const std::vector<Option>& options, IfrType type) {
  return [this, &options, type] {
    for (const Option& option : options) AddOption(option, type);
  };
}

QuestionId IfrBuilder::OneOf(const Question& question, const std::vector<Option>& options, IfrType type) {
  NumericRange range{.step = 0, .type = type};
  for (const Option& option : options) range.maximum = std::max(range.maximum, option.value);
  const auto flags = static_cast<uint8_t>(type) | static_cast<uint8_t>(range.display);
  return EmitQuestion(IfrOp::kOneOf, question, WithFlags(flags), LimitBytes(range),
                      OptionsBody(options, type));
}

QuestionId IfrBuilder::CheckBox(const Question& question, bool onByDefault) {
  const uint8_t flags = onByDefault ? efi::kIfrCheckBoxDefault | efi::kIfrCheckBoxDefaultMfg : 0;
  // Without the DEFAULT, a box that is off would have no default at all.
  return EmitQuestion(IfrOp::kCheckBox, question, WithFlags(flags), {},
                      [&] { Default(onByDefault, IfrType::kBoolean); });
}

QuestionId IfrBuilder::Numeric(const Question& question, const NumericRange& range) {
  const auto flags = static_cast<uint8_t>(range.type) | static_cast<uint8_t>(range.display);
  return EmitQuestion(IfrOp::kNumeric, question, WithFlags(flags), LimitBytes(range), [&] {
    if (range.standard) Default(*range.standard, range.type);
  });
}

QuestionId IfrBuilder::String(const Question& question, uint8_t minLength, uint8_t maxLength) {
  return EmitQuestion(IfrOp::kString, question, efi::IfrString{{}, minLength, maxLength, 0});
}

QuestionId IfrBuilder::Password(const Question& question, uint16_t minLength, uint16_t maxLength) {
  return EmitQuestion(IfrOp::kPassword, question, efi::IfrPassword{{}, minLength, maxLength});
}

QuestionId IfrBuilder::Date(const Question& question, efi::IfrClockStorage storage) {
  return EmitQuestion(IfrOp::kDate, question, WithFlags(static_cast<uint8_t>(storage)));
}

QuestionId IfrBuilder::Time(const Question& question, efi::IfrClockStorage storage) {
  return EmitQuestion(IfrOp::kTime, question, WithFlags(static_cast<uint8_t>(storage)));
}

QuestionId IfrBuilder::OrderedList(const Question& question, const std::vector<Option>& options,
                                   IfrType type) {
  const efi::IfrOrderedList list{{}, static_cast<uint8_t>(options.size()), 0};
  return EmitQuestion(IfrOp::kOrderedList, question, list, {}, OptionsBody(options, type));
}

QuestionId IfrBuilder::Action(const Question& question, const Text& config) {
  return EmitQuestion(IfrOp::kAction, question,
                      efi::IfrAction{{}, config.text.empty() ? uint16_t{0} : StringId(config)});
}

QuestionId IfrBuilder::Goto(const Question& question, const RefTarget& target) {
  Bytes tail;
  const bool namesFormSet = target.formSet || target.devicePath;
  if (target.question != 0 || namesFormSet) Put(tail, target.question);
  if (namesFormSet) Put(tail, target.formSet.value_or(efi::Guid{}));
  if (target.devicePath) Put(tail, StringId(*target.devicePath));
  return EmitQuestion(IfrOp::kRef, question, efi::IfrRef{{}, target.formId}, tail);
}

void IfrBuilder::Default(uint64_t value, IfrType type, uint16_t defaultId) {
  Emit(IfrOp::kDefault, efi::IfrDefault{{}, defaultId, type}, ValueBytes(value, type));
}

void IfrBuilder::DefaultText(const Text& text, uint16_t defaultId) {
  Default(StringId(text), IfrType::kString, defaultId);
}

void IfrBuilder::DefaultFrom(const Expr& expression, uint16_t defaultId) {
  Emit(IfrOp::kDefault, efi::IfrDefault{{}, defaultId, IfrType::kOther}, {},
       [&] { Raw(IfrOp::kValue, {}, [&] { Write(expression); }); });
}

void IfrBuilder::Refresh(uint8_t seconds) { Raw(IfrOp::kRefresh, {seconds}); }

void IfrBuilder::RefreshOn(const efi::Guid& eventGroup) {
  Emit(IfrOp::kRefreshId, efi::IfrGuidOperand{{}, eventGroup});
}

void IfrBuilder::EmitCheck(IfrOp op, const Expr& condition, const Text& error) {
  Emit(op, efi::IfrIdOperand{{}, StringId(error)}, {}, [&] { Write(condition); });
}

void IfrBuilder::InconsistentIf(const Expr& condition, const Text& error) {
  EmitCheck(IfrOp::kInconsistentIf, condition, error);
}

void IfrBuilder::NoSubmitIf(const Expr& condition, const Text& error) {
  EmitCheck(IfrOp::kNoSubmitIf, condition, error);
}

void IfrBuilder::Raw(IfrOp op, const std::vector<uint8_t>& fields, const Body& body) {
  Emit(op, efi::IfrHeader{}, std::as_bytes(std::span(fields)), body);
}

Bytes IfrBuilder::FormsPackage() const {
  Bytes closed = opcodes_;
  Append(closed, Encode(IfrOp::kEnd, efi::IfrHeader{}));
  return Package(efi::HiiPackageType::kForms, closed);
}

Bytes IfrBuilder::StringPackage(const std::string& code, const Translator& translate) const {
  const Bytes language = AsciiBytes(code);
  const char16_t languageWindow[16] = {};
  const auto headerSize = static_cast<uint32_t>(3 * sizeof(uint32_t) + sizeof languageWindow +
                                                sizeof kLanguageNameId + language.size());
  Bytes content;
  Put(content, headerSize);
  Put(content, headerSize);  // the string blocks follow the header at once
  Put(content, languageWindow);
  Put(content, kLanguageNameId);
  Append(content, language);

  uint16_t nextId = kLanguageNameId;
  for (const auto& [id, english] : strings_) {
    const std::u16string text = translate ? translate(english) : english;
    if (id != nextId) {
      Put(content, kStringBlockSkip);
      Put(content, static_cast<uint16_t>(id - nextId));
    }
    Put(content, kStringBlockUcs2);
    Append(content, std::as_bytes(std::span(text.c_str(), text.size() + 1)));
    nextId = id + 1;
  }
  Put(content, kStringBlockEnd);
  return Package(efi::HiiPackageType::kStrings, content);
}

Bytes IfrBuilder::PackageList() const {
  Bytes packages = FormsPackage();
  Append(packages, StringPackage("en-US", nullptr));
  for (const auto& [code, translate] : languages_) Append(packages, StringPackage(code, translate));
  Append(packages, Package(efi::HiiPackageType::kEnd, {}));
  Bytes list;
  Put(list, efi::HiiPackageList{guid_, static_cast<uint32_t>(sizeof(efi::HiiPackageList) + packages.size())});
  Append(list, packages);
  return list;
}

}  // namespace board
