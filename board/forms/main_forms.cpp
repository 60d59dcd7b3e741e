#include "board/forms/main_forms.h"

#include <algorithm>

#include "base/text.h"
#include "include/secure_boot_keys.h"

namespace board {
namespace {

namespace variables = zentor::variables;

constexpr uint16_t kTemplateValue = 0xFFFF;

struct Tab {
  FormId form;
  const char16_t* title;
  void (*write)(MainForms&);
};

// Setup fills the first tab itself.
constexpr Tab kTabs[] = {
    {kFavoritesForm, u"My Favorites", [](MainForms&) {}},
    {kMainForm, u"Main", WriteMainTab},
    {kTuningForm, u"Tuning", WriteTuningTab},
    {kAdvancedForm, u"Advanced", WriteAdvancedTab},
    {kMonitorForm, u"Monitor", WriteMonitorTab},
    {kBootForm, u"Boot", WriteBootTab},
    {kToolForm, u"Tool", WriteToolTab},
    {kExitForm, u"Exit", WriteExitTab},
};

struct SetupVariable {
  efi::VariableName name;
  size_t size;
};

constexpr SetupVariable kEditedVariables[] = {
    {variables::kLanguage, 0},
    {variables::kBootTimeout, 2},
    {variables::kEngineSetup, sizeof(EngineSettings)},
    {variables::kBootOrder, 0},
    {variables::kDriverOrder, 0},
    {variables::kLegacyOrder, 0},
};

constexpr SetupVariable kSpecialVariables[] = {
    {variables::kBootOptionCount, 2},   {variables::kBootDeviceCount, 2},
    {variables::kDriverOptionCount, 2}, {variables::kLegacyGroupCount, 2},
    {variables::kLegacyDeviceCount, 2}, {variables::kLanguageList, 2},
    {variables::kDynamicPageCount, 8},  {variables::kHddSecurity, sizeof(DriveSecurityPage)},
    {variables::kHealthDriverCount, 2}, {variables::kHealthControllerCount, 8},
    {variables::kExitCommands, 2},      {variables::kLaunchShell, 2},
};

}  // namespace

MainForms::MainForms()
    : IfrBuilder({.guid = kMainFormSetGuid,
                  .title = u"Setup",
                  .help = u"The settings of this motherboard.",
                  .formClass = 1}) {
  DeclareBoardStore<SetupSettings>();
  DeclareBoardStore<FanSettings>();
  DeclareBoardStore<FanPresets>();
  DeclareBoardStore<OverclockSettings>();
  DeclareBoardStore<SecureBootSettings>();
  DeclareBoardStore<NetworkSettings>();
  DeclareBoardStore<PasswordCheckSettings>();
  for (const auto& [name, size] : kEditedVariables) DeclareSetupStore(name, size);
  for (const auto& [name, size] : kSpecialVariables) DeclareSetupStore(name, size);
  DeclareSetupStore(variables::kSystemAccess, 1);

  DeclareSetupStore(zentor::kKeyStatesVariable, sizeof(zentor::KeyStates));

  WriteRootForm();
  for (const Tab& tab : kTabs) Form(tab.form, tab.title, [&] { tab.write(*this); });
  WriteSubPages();
}

template <typename Record>
void MainForms::DeclareBoardStore() {
  DeclareSetupStore(Record::kVariable, sizeof(Record));
  factorySettings_[StoreOf<Record>().id] = {Record::kVariable, Bytes(sizeof(Record))};
}

void MainForms::DeclareSetupStore(const efi::VariableName& variable, size_t size) {
  BufferStore(varStores().size() + 1, variable.vendor, zentor::Narrow(variable.name), size);
}

void MainForms::WriteRootForm() {
  Form(kRootForm, u"Setup", [&] {
    for (const auto& [variable, size] : kSpecialVariables)
      specialQuestions_[variable.name] = Hidden(StoreNamed(variable.name).At(0));
    for (const Tab& tab : kTabs) Goto({tab.title}, {tab.form});
  });
}

// A form cannot be written inside another, so sub-pages wait their turn; each may add further ones.
void MainForms::WriteSubPages() {
  for (size_t i = 0; i < pendingPages_.size(); ++i) {
    const PendingPage page = pendingPages_[i];
    Form(page.form, page.title, page.body);
  }
  pendingPages_.clear();
}

const VarStore& MainForms::StoreNamed(std::u16string_view name) const {
  return *std::find_if(varStores().begin(), varStores().end(),
                       [name](const VarStore& store) { return store.name == name; });
}

void MainForms::SetFactoryBytes(Storage storage, efi::ByteSpan value) {
  const auto variable = factorySettings_.find(storage.varStoreId);
  if (variable != factorySettings_.end())
    std::copy(value.begin(), value.end(), variable->second.value.begin() + storage.info);
}

QuestionId MainForms::Choice(const Question& question, const std::vector<Text>& choices, uint8_t standard) {
  std::vector<Option> options;
  for (const Text& choice : choices) options.push_back({choice, options.size()});
  return ChoiceOf(question, std::move(options), standard);
}

QuestionId MainForms::ChoiceOf(const Question& question, std::vector<Option> options, uint8_t standard) {
  for (Option& option : options) {
    if (option.value == standard) option.flags = efi::kIfrOptionDefault | efi::kIfrOptionDefaultMfg;
  }
  SetFactoryBytes(question.storage, zentor::BytesOf(standard));
  return OneOf(question, options);
}

QuestionId MainForms::Toggle(const Question& question, bool enabled) {
  return Choice(question, {u"Disabled", u"Enabled"}, enabled);
}

QuestionId MainForms::Switch(const Question& question, bool on) {
  SetFactoryBytes(question.storage, zentor::BytesOf(on));
  return CheckBox(question, on);
}

QuestionId MainForms::Value(const Question& question, const NumericRange& range) {
  const uint64_t standard = range.standard.value_or(0);
  SetFactoryBytes(question.storage,
                  zentor::BytesOf(standard).first(size_t{1} << static_cast<int>(range.type)));
  return Numeric(question, range);
}

void MainForms::SubPage(FormId form, const Text& title, const Text& help, const Body& body) {
  Goto({title, help}, {form});
  ListedPage(form, title, body);
}

void MainForms::ListedPage(FormId form, const Text& title, const Body& body) {
  pendingPages_.push_back({form, title, body});
}

void MainForms::Special(const efi::VariableName& variable, uint16_t value, const Body& body) {
  SuppressIf(Equals(specialQuestions_[variable.name], value), body);
}

void MainForms::Template(const efi::VariableName& variable, const Body& body) {
  Special(variable, kTemplateValue, body);
}

QuestionId MainForms::Hidden(Storage storage, efi::IfrType type) {
  QuestionId id = 0;
  const uint64_t maximum = type == efi::IfrType::kUint8 ? UINT8_MAX : UINT16_MAX;
  SuppressIf(Always(), [&] { id = Numeric({.storage = storage}, {.maximum = maximum, .type = type}); });
  return id;
}

}  // namespace board
