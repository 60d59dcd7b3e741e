// The engine's tables: every page, the controls on it, the variables they store into and the form
// sets they come from. Positions are identities: a page number, a variable index, a page-group index.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "efi/types.h"
#include "engine/ifr/opcode.h"
#include "include/setup_variables.h"

namespace zentor {

using PageNumber = uint16_t;
inline constexpr PageNumber kRootPage = 0;  // Holds the top-level menu; as a parent it means "none".
inline constexpr PageNumber kNoPage = 0xFFFF;

// The form set of a page that was removed and may yet come back.
inline const efi::HiiHandle kRemovedFormSet = reinterpret_cast<efi::HiiHandle>(uintptr_t{0xFFFF});

enum class ControlType : uint16_t {
  kNone = 0,
  kGoto = 1,
  kLabel = 2,
  kText = 3,
  kDate = 4,
  kTime = 5,
  kOneOf = 6,
  kSubtitle = 8,
  kInconsistentIf = 9,
  kCheckBox = 10,
  kNumeric = 11,
  kPassword = 13,
  kMenuBar = 14,
  kOrderedList = 15,
  kString = 19,
  kNoSubmitIf = 22,
  kAction = 27,
  kResetButton = 28,
  kRule = 29,
  kGotoQuestion = 30,
  kMarkedCheckBox = 31,
};

// What the user access level may do with a control. Only compiled setup data gives one.
enum class AccessClass : uint8_t { kDefault = 0, kAlwaysOpen = 1, kGrayedForUser = 2, kHiddenFromUser = 3 };

struct DefaultStoreValue {
  uint16_t storeId = 0;
  Bytes value;
};

// One question or statement.
struct ControlRecord {
  efi::HiiHandle formSet = nullptr;  // Null once the form set has been removed.
  ControlType type = ControlType::kNone;
  VariableIndex variable = 0;
  uint16_t questionId = 0;  // A reset button's default store; a rule's id.
  uint16_t promptId = 0;
  uint16_t helpId = 0;
  uint16_t devicePathId = 0;

  PageNumber page = 0;
  PageNumber targetPage = kNoPage;
  uint16_t targetQuestionId = 0;
  // Together these tell the controls of a page apart; instances of a template share them.
  uint16_t ordinal = 0;
  uint16_t scopeOpcodeCount = 0;

  AccessClass accessClass = AccessClass::kDefault;
  bool shown = false;
  bool resetRequired = false;
  bool readOnly = false;
  bool hasCallback = false;
  bool defaultFromExpression = false;
  bool hasRefreshId = false;
  bool hasValueExpressions = false;  // READ, WRITE or MAP in the question's scope.
  uint8_t refreshInterval = 0;       // In fifths of a second; 0 for none.

  Opcode question;   // Null for the two check types.
  Opcode condition;  // The first of the condition opcodes that enclose the control.

  // Both of one width; empty when the question has no default.
  Bytes manufacturingDefault;
  Bytes standardDefault;
  std::vector<DefaultStoreValue> storeDefaults;
};

// Everything about a page but its controls.
struct PageHeader {
  efi::HiiHandle formSet = nullptr;  // Null when the form set is not present.
  uint16_t pageGroup = 0;
  uint16_t formId = 0;
  uint16_t bannerId = 0;
  uint16_t titleId = 0;
  PageNumber number = 0;
  PageNumber parent = kRootPage;

  bool hiddenFromMenu = false;
  bool modal = false;
  bool dynamic = false;          // First page of a form set that the compiled data does not know.
  bool standardFormMap = false;  // From a FORM_MAP that has the standard form method.

  bool IsPresent() const { return formSet && formSet != kRemovedFormSet; }
};

struct PageRecord : PageHeader {
  std::vector<std::shared_ptr<ControlRecord>> controls;  // In display order.
};

struct VariableRecord {
  efi::Guid guid{};
  std::u16string name;
  uint32_t attributes = 0;  // 0 stands for non-volatile with boot-service and runtime access.
  uint32_t varStoreId = 0;
  uint16_t nameId = 0;  // A name/value variable's name string.
  uint16_t size = 0;
  efi::HiiHandle formSet = nullptr;  // Null until a form set has claimed the variable.

  bool efiVariable = false;
  bool nameValue = false;
  bool neverWritten = false;
  bool cacheOnly = false;
};
inline constexpr size_t kMaxVariableNameLength = 39;

// A form set's identity, independent of its HII handle.
struct PageGroupEntry {
  efi::Guid guid{};
  uint16_t formClass = 0;
  uint16_t subclass = 0;

  bool operator==(const PageGroupEntry&) const = default;
};

enum class SpecialKind : uint32_t {
  kNone = 0,
  kBootOption = 1,
  kExitCommand = 2,
  kCallback = 3,
  kLanguage = 5,
  kLegacyGroup = 7,
  kHddSecurity = 8,
  kFormSetEntry = 14,
  kDriverHealthList = 16,
  kDriverHealthAction = 17,
  kDriverOption = 18,
};

// What a control does when its condition tests a variable with this GUID.
struct SpecialVariableRecord {
  efi::Guid guid{};
  SpecialKind kind = SpecialKind::kNone;  // kNone for a record that only launches something.
  bool launchesFvFile = false;            // The firmware file named by `guid`.
  bool notifiesFormSet = false;           // Before a template control is expanded.
  std::vector<std::u16string> launchPaths;
};

struct FormSetRecord {
  IfrBytesRef package;  // Null after removal.
  efi::HiiHandle handle = nullptr;
  uint16_t formClass = 0;
  uint16_t subclass = 0;
  bool parsed = false;
  // After removal: the form set that was here, whose next package list of the same kind takes this place.
  std::optional<Guid> departed;
};

extern std::vector<std::shared_ptr<PageRecord>> gPageList;
extern std::vector<VariableRecord> gVariableList;
extern std::vector<PageGroupEntry> gPageGroupList;
extern std::vector<SpecialVariableRecord> gSpecialVariableList;
extern std::vector<FormSetRecord> gFormSetList;

// Null when there is no such page.
PageRecord* GetPageRecord(size_t number);
bool IsModalPage(size_t number);

// Every control of every present page. The list keeps its controls alive, so it may be walked while
// drivers' callbacks change the tables.
std::vector<std::shared_ptr<ControlRecord>> ListPresentControls();

}  // namespace zentor
