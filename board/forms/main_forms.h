// The board's main form set: its form ids, the few question and string ids that others know, and the writer
// with which each tab's file describes its pages.
#pragma once

#include "base/bytes.h"
#include "board/forms/stores.h"
#include "board/ifr_builder.h"

namespace board {

enum FormId : uint16_t {
  kRootForm = 0x2711,
  kFavoritesForm = 0x2713,
  kMainForm = 0x2714,
  kTuningForm = 0x2719,
  kAdvancedForm = 0x271A,
  kMonitorForm = 0x271D,
  kBootForm = 0x271F,
  kToolForm = 0x2721,
  kExitForm = 0x2722,
  kDriveSecurityForm = 0x2729,
  kSecurityForm = 0x2730,
  kTrustedComputingForm = 0x2731,
  kSecureBootForm = 0x2732,
  kCsmForm = 0x2733,
  kLegacyOrderForm = 0x2734,
  kCpuForm = 0x2735,
  kPciForm = 0x2740,
  kSataForm = 0x2741,
  kUsbForm = 0x2742,
  kOnboardDevicesForm = 0x2743,
  kPowerForm = 0x2744,
  kNetworkForm = 0x2745,
  kFanForm = 0x2746,
  kDriverHealthForm = 0x2747,
  kControllerHealthForm = 0x2748,
  kDriverOrderForm = 0x2749,
  kMemoryInfoForm = 0x2762,
  kBootConfigurationForm = 0x2769,
  kMemoryTimingForm = 0x28A3,
};

// data/setup_data.toml closes some of these to the user level.
enum KnownQuestion : QuestionId {
  kAdministratorPasswordQuestion = 0x101,
  kPasswordCheckQuestion = 0x102,
  kDriveSecurityQuestion = 0x103,
  kSaveUserDefaultsQuestion = 0x104,
  kRestoreUserDefaultsQuestion = 0x105,
  kFlashUtilityQuestion = 0x106,
  kUserProfileQuestion = 0x107,
  kLoadDefaultsQuestion = 0x108,
  kOtherDriversQuestion = 0x109,
  kFirstReadingQuestion = 0x120,
};

// Texts that the driver fills in at run time.
enum LiveString : uint16_t {
  kProcessorNameString = 0x1000,
  kProcessorSpeedString,
  kMemorySizeString,
  kMemorySpeedString,
  kFirstMemorySlotString = 0x1010,
  kFirstReadingString = 0x1020,
};

// The storage of a field of one of the records in stores.h.
#define FIELD(Record, member) (forms.StoreOf<Record>().At(offsetof(Record, member)))

class MainForms : public IfrBuilder {
 public:
  struct FactoryVariable {
    efi::VariableName name;
    Bytes value;
  };

  // Writes the whole form set.
  MainForms();

  // The board's own variables as they leave the factory: every question at its default.
  const std::map<uint16_t, FactoryVariable>& factorySettings() const { return factorySettings_; }

  template <typename Record>
  const VarStore& StoreOf() const {
    return StoreNamed(Record::kVariable.name);
  }
  const VarStore& StoreNamed(std::u16string_view name) const;

  // A one-of whose values count up from 0.
  QuestionId Choice(const Question& question, const std::vector<Text>& choices, uint8_t standard = 0);
  QuestionId ChoiceOf(const Question& question, std::vector<Option> options, uint8_t standard);
  QuestionId Toggle(const Question& question, bool enabled);
  QuestionId Switch(const Question& question, bool on);
  QuestionId Value(const Question& question, const NumericRange& range);
  // A goto here, and its page. `body` runs later, so it must not refer to the caller's locals.
  void SubPage(FormId form, const Text& title, const Text& help, const Body& body);
  // A page to which the gotos of a template lead.
  void ListedPage(FormId form, const Text& title, const Body& body);
  void Separator() { Info(u":--:"); }

  // The test by which setup recognises `body`'s control as a special one; without a value, as a list's
  // template.
  void Special(const efi::VariableName& variable, uint16_t value, const Body& body);
  void Template(const efi::VariableName& variable, const Body& body);
  // A question that only serves conditions.
  QuestionId Hidden(Storage storage, efi::IfrType type = efi::IfrType::kUint16);

  void SetFactoryBytes(Storage storage, efi::ByteSpan value);

 private:
  template <typename Record>
  void DeclareBoardStore();
  void DeclareSetupStore(const efi::VariableName& variable, size_t size);
  void WriteRootForm();
  void WriteSubPages();

  struct PendingPage {
    FormId form;
    Text title;
    Body body;
  };

  std::map<uint16_t, FactoryVariable> factorySettings_;
  std::map<std::u16string_view, QuestionId> specialQuestions_;
  std::vector<PendingPage> pendingPages_;
};

void WriteMainTab(MainForms& forms);
void WriteTuningTab(MainForms& forms);
void WriteAdvancedTab(MainForms& forms);
void WriteMonitorTab(MainForms& forms);
void WriteBootTab(MainForms& forms);
void WriteToolTab(MainForms& forms);
void WriteExitTab(MainForms& forms);

void WriteSecurityPage(MainForms& forms);
void WriteTrustedComputingPage(MainForms& forms);
void WriteSecureBootPage(MainForms& forms);
void WriteCsmPage(MainForms& forms);

}  // namespace board
