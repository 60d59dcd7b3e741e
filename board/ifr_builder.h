// Writes an HII form set, and its strings, from code that reads like the form:
//
//   IfrBuilder ifr({.guid = kGuid, .title = u"Network", .help = u"Network settings."});
//   const VarStore store = ifr.BufferStore(1, kGuid, "Network", sizeof(Settings));
//   ifr.Form(1, u"Network", [&] {
//     const auto stack = ifr.CheckBox({u"Network stack", u"Help.", store.At(0)}, true);
//     ifr.SuppressIf(Equals(stack, 0), [&] {
//       ifr.Numeric({u"Wait time", u"Seconds.", store.At(1)}, {.maximum = 5, .standard = 2});
//     });
//   });
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "efi/ifr.h"

namespace board {

using efi::Bytes;
using QuestionId = uint16_t;

// A text of the form set. Equal texts share a string id, unless one is given: `{0x0123, u"CPU Ratio"}`.
struct Text {
  Text() = default;
  Text(const char16_t* text) : text(text) {}
  Text(std::u16string text) : text(std::move(text)) {}
  Text(uint16_t id, std::u16string text) : id(id), text(std::move(text)) {}

  uint16_t id = 0;
  std::u16string text;
};

// Where a question keeps its value; the default is nowhere.
struct Storage {
  uint16_t varStoreId = 0;
  uint16_t info = 0;
};

struct VarStore {
  enum class Kind { kBuffer, kEfiVariable, kNameValue };

  Storage At(size_t offset) const { return {id, static_cast<uint16_t>(offset)}; }

  Kind kind = Kind::kBuffer;
  uint16_t id = 0;
  efi::Guid guid{};
  std::u16string name;
  uint16_t size = 0;
};

// A postfix expression. `!`, `&&` and `||` combine them; Apply() gives every other operator.
struct Expr {
  std::vector<Bytes> opcodes;
};

Expr Equals(QuestionId question, uint16_t value);
Expr EqualsAny(QuestionId question, const std::vector<uint16_t>& values);
Expr SameValue(QuestionId first, QuestionId second);
Expr ValueOf(QuestionId question);
Expr Number(uint64_t value);
Expr Always();
Expr Never();
// The operands in order, then the operator with its own bytes: `Apply(IfrOp::kLessThan, {a, b})`.
Expr Apply(efi::IfrOp op, const std::vector<Expr>& operands = {}, const std::vector<uint8_t>& fields = {});
Expr operator!(const Expr& operand);
Expr operator&&(const Expr& left, const Expr& right);
Expr operator||(const Expr& left, const Expr& right);

using Body = std::function<void()>;

struct Question {
  Text prompt;
  Text help;
  Storage storage = {};
  uint8_t flags = 0;  // efi::kIfrQuestion...
  QuestionId id = 0;  // 0: the next free one
  Body scope = {};    // writes more into the question's scope: Refresh(), InconsistentIf(), Default()...
};

struct Option {
  Text text;
  uint64_t value = 0;
  uint8_t flags = 0;  // efi::kIfrOptionDefault, efi::kIfrOptionDefaultMfg
};

struct NumericRange {
  uint64_t minimum = 0;
  uint64_t maximum = 0;
  uint64_t step = 1;
  std::optional<uint64_t> standard = {};
  efi::IfrType type = efi::IfrType::kUint8;
  efi::IfrDisplay display = efi::IfrDisplay::kUnsigned;
};

// The REF opcode is as long as the last field that is set.
struct RefTarget {
  uint16_t formId = 0;
  QuestionId question = 0;
  std::optional<efi::Guid> formSet = {};
  std::optional<Text> devicePath = {};
};

struct FormSetInfo {
  efi::Guid guid{};
  Text title;
  Text help;
  uint16_t formClass = 0;
  uint16_t subclass = 0;
  efi::Guid classGuid = efi::kPlatformSetupClassGuid;
  std::optional<efi::Guid> secondClassGuid = {};
};

class IfrBuilder {
 public:
  explicit IfrBuilder(const FormSetInfo& info);

  VarStore BufferStore(uint16_t id, const efi::Guid& guid, std::string_view name, size_t size);
  VarStore EfiStore(uint16_t id, const efi::Guid& guid, std::string_view name, size_t size,
                    uint32_t attributes);
  VarStore NameValueStore(uint16_t id, const efi::Guid& guid);
  Storage Named(const VarStore& nameValueStore, const Text& name);

  void Form(uint16_t id, const Text& title, const Body& body);
  void StandardFormMap(uint16_t id, const Text& title, const Body& body);
  void SuppressIf(const Expr& condition, const Body& body);
  void GrayOutIf(const Expr& condition, const Body& body);
  void DisableIf(const Expr& condition, const Body& body);

  void Subtitle(const Text& prompt);
  // The TEXT statement.
  void Info(const Text& prompt, const Text& help = {}, const Text& value = {});
  void ResetButton(const Text& prompt, const Text& help, uint16_t defaultId);
  void Rule(uint8_t id, const Expr& expression);

  QuestionId OneOf(const Question& question, const std::vector<Option>& options,
                   efi::IfrType type = efi::IfrType::kUint8);
  QuestionId CheckBox(const Question& question, bool onByDefault = false);
  QuestionId Numeric(const Question& question, const NumericRange& range);
  QuestionId String(const Question& question, uint8_t minLength, uint8_t maxLength);
  QuestionId Password(const Question& question, uint16_t minLength, uint16_t maxLength);
  QuestionId Date(const Question& question, efi::IfrClockStorage storage = efi::IfrClockStorage::kClock);
  QuestionId Time(const Question& question, efi::IfrClockStorage storage = efi::IfrClockStorage::kClock);
  QuestionId OrderedList(const Question& question, const std::vector<Option>& options,
                         efi::IfrType type = efi::IfrType::kUint8);
  QuestionId Action(const Question& question, const Text& config = {});
  QuestionId Goto(const Question& question, const RefTarget& target);

  // For a question's scope.
  void AddOption(const Option& option, efi::IfrType type = efi::IfrType::kUint8);
  void Default(uint64_t value, efi::IfrType type, uint16_t defaultId = 0);
  void DefaultText(const Text& text, uint16_t defaultId = 0);
  void DefaultFrom(const Expr& expression, uint16_t defaultId = 0);
  void Refresh(uint8_t seconds);
  void RefreshOn(const efi::Guid& eventGroup);
  void InconsistentIf(const Expr& condition, const Text& error);
  void NoSubmitIf(const Expr& condition, const Text& error);

  // Any other opcode (MODAL_TAG, LOCKED, READ...); with a body it opens a scope.
  void Raw(efi::IfrOp op, const std::vector<uint8_t>& fields = {}, const Body& body = {});
  void Write(const Expr& expression);
  Expr StringValue(const Text& text);
  uint16_t StringId(const Text& text);

  // The package list also gets the texts in this language.
  using Translator = std::function<std::u16string(const std::u16string& english)>;
  void AddLanguage(std::string code, Translator translate) {
    languages_.emplace_back(std::move(code), std::move(translate));
  }
  const std::map<uint16_t, std::u16string>& englishTexts() const { return strings_; }

  const efi::Guid& guid() const { return guid_; }
  const std::vector<VarStore>& varStores() const { return varStores_; }
  // Each begins with its own header.
  Bytes FormsPackage() const;
  Bytes PackageList() const;

 private:
  static constexpr uint16_t kFirstFreeStringId = 0x4000;
  static constexpr QuestionId kFirstFreeQuestionId = 0x4000;

  template <class Layout>
  void Emit(efi::IfrOp op, Layout fields, efi::ByteSpan tail = {}, const Body& body = {});
  template <class Layout>
  QuestionId EmitQuestion(efi::IfrOp op, const Question& question, Layout fields, efi::ByteSpan tail = {},
                          const Body& body = {});
  Bytes StringPackage(const std::string& code, const Translator& translate) const;
  void EmitBytes(Bytes opcode, const Body& body);
  void EmitExtension(efi::IfrExtension extension, uint16_t value);
  void EmitCondition(efi::IfrOp op, const Expr& condition, const Body& body);
  void EmitCheck(efi::IfrOp op, const Expr& condition, const Text& error);
  Body OptionsBody(const std::vector<Option>& options, efi::IfrType type);

  efi::Guid guid_;
  Bytes opcodes_;
  std::vector<VarStore> varStores_;
  std::map<uint16_t, std::u16string> strings_;
  std::map<std::u16string, uint16_t> sharedIds_;
  std::vector<std::pair<std::string, Translator>> languages_;
  uint16_t nextStringId_ = kFirstFreeStringId;
  QuestionId nextQuestionId_ = kFirstFreeQuestionId;
};

}  // namespace board
