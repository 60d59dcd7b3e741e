/*
 * Lists drivers that offer the driver health protocol, shows the state of the controllers that a
 * chosen one manages, and carries out what a state calls for. BuildDriverHealthControllerList must
 * come first: it sets gChosenDriver and fills gDriverHealthList, and the calls for a controller's
 * name or processing then index that list. GetDriverHealthDriverName needs neither and looks its
 * driver up by number. A row's stored state, refreshed whenever its name is fetched, decides
 * whether processing repairs, reports, reconnects or reboots.
 */
#include "include/driver_health.h"

#include <string_view>
#include <vector>

#include "base/format.h"
#include "data/string_ids.h"
#include "efi/handles.h"
#include "efi/pool.h"
#include "efi/protocols/component_name.h"
#include "efi/protocols/driver_health.h"
#include "efi/variables.h"
#include "engine/setup_tables.h"
#include "engine/value_cache.h"
#include "include/protocols/post_manager.h"
#include "include/string_lookup.h"
#include "platform/boot/device_path_text.h"

namespace zentor {
namespace {

using efi::Handle;
using efi::HealthStatus;

struct DriverHealthNode {
  Handle controller;
  Handle child;  // Null for the controller itself.
  // The state as last asked for. ProcessDriverHealthController chooses its action by this value
  // without asking again first.
  HealthStatus state;
};

struct HealthReport {
  HealthStatus state{};
  // Owned by the report and released with it, so the messages must be shown while the report
  // lives.
  efi::PoolPtr<efi::HealthMessage[]> messages;
  efi::HiiHandle form = nullptr;
};

// Null when the number asked for was past the last driver. The list is empty then, so the index
// checks keep the null from being used.
Handle gChosenDriver = nullptr;
std::vector<DriverHealthNode> gDriverHealthList;

Handle FindHealthDriver(uint16_t n) {
  for (const Handle handle : efi::HandlesWith<efi::DriverHealth>()) {
    // Counts down only on handles whose protocol opens, so n numbers the usable drivers. The
    // numbering holds only as long as the set of handles does not change.
    if (efi::Open<efi::DriverHealth>(handle) && n-- == 0) return handle;
  }
  return nullptr;
}

// With a null controller and child, the driver reports on itself as a whole. Nothing comes back
// when the driver refuses the question, which is how the list builder learns that it does not
// manage a pair.
std::optional<HealthReport> AskDriver(Handle driver, Handle controller, Handle child) {
  auto* health = efi::Open<efi::DriverHealth>(driver);
  HealthReport report;
  if (!health) return std::nullopt;
  const Status status = health->GetHealthStatus(health, controller, child, &report.state,
                                                efi::Receive(report.messages), &report.form);
  if (Failed(status)) return std::nullopt;
  return report;
}

std::optional<HealthReport> AskAbout(const DriverHealthNode& node) {
  return AskDriver(gChosenDriver, node.controller, node.child);
}

Status Repair(const DriverHealthNode& node) {
  auto* health = efi::Open<efi::DriverHealth>(gChosenDriver);
  return health ? health->Repair(health, node.controller, node.child, nullptr) : EFI_NOT_FOUND;
}

std::u16string WithState(const std::u16string& name, HealthStatus state) {
  // Indexed by the status value, so the order must follow HealthStatus. The value comes from a
  // driver, and one past the table leaves the name without a state.
  static constexpr StringId kStateWords[] = {
      StringId::kHealthHealthy, StringId::kHealthRepairRequired,    StringId::kHealthConfigurationRequired,
      StringId::kHealthFailed,  StringId::kHealthReconnectRequired, StringId::kHealthRebootRequired,
  };
  const auto index = static_cast<size_t>(state);
  return index < std::size(kStateWords) ? Format(u"%s     %s", name, GetHiiString(kStateWords[index])) : name;
}

uintptr_t Number(Handle handle) { return reinterpret_cast<uintptr_t>(handle); }

// The supported languages are one list split by semicolons, while a name is asked for in a single
// language: "en;fr" gives "en". Without a semicolon the whole text is taken.
std::string FirstLanguage(const efi::ComponentName2& names) {
  const std::string_view languages = names.supportedLanguages ? names.supportedLanguages : "";
  return std::string(languages.substr(0, languages.find(';')));
}

std::u16string DriverName(Handle driver) {
  auto* names = efi::Open<efi::ComponentName2>(driver);
  const char16_t* name = nullptr;
  if (names && Succeeded(names->GetDriverName(names, FirstLanguage(*names).c_str(), &name)) && name)
    return name;
  // Without a name of its own, the driver goes by its device path, or else by its handle's number.
  const auto path = efi::DevicePath::Of(driver);
  return path.valid() ? DevicePathToString(path) : Format(u"Driver At Handle %x", Number(driver));
}

std::u16string ControllerName(const DriverHealthNode& node) {
  auto* names = efi::Open<efi::ComponentName2>(gChosenDriver);
  const char16_t* name = nullptr;
  if (names) {
    IgnoreError(
        names->GetControllerName(names, node.controller, node.child, names->supportedLanguages, &name));
  }
  // The pointer is tested and not the status, so a driver that reports success without setting a
  // name gets the numbered text too. A row for the controller itself shows child 0.
  return name ? name : Format(u"Controller %x Child %x", Number(node.controller), Number(node.child));
}

bool AddDriverHealthNode(Handle controller, Handle child) {
  const auto report = AskDriver(gChosenDriver, controller, child);
  if (report) gDriverHealthList.push_back({controller, child, report->state});
  return report.has_value();
}

// Nothing lists what a health driver manages, so each handle is tried as a controller, and for
// those accepted each handle is tried again as a child. A controller's row thus comes directly
// before the rows of its children.
void BuildDriverHealthControllerNodes(uint16_t n) {
  gChosenDriver = FindHealthDriver(n);
  if (!gChosenDriver) return;
  const auto handles = efi::AllHandles();
  for (const Handle controller : handles) {
    if (!AddDriverHealthNode(controller, nullptr)) continue;
    for (const Handle child : handles) AddDriverHealthNode(controller, child);
  }
}

// True when the first button was chosen.
bool ShowHealthBox(const std::u16string& text, MsgBoxType type) {
  auto* postManager = efi::Locate<PostManagerProtocol>();
  const std::u16string title = GetHiiString(StringId::kDriverHealth);
  // Preset so that a box that closes without reporting a button does not pass for the first one.
  uint8_t selection = kNoSelection;
  return postManager && Succeeded(postManager->ShowInfoBox(title.c_str(), text.c_str(), type, &selection)) &&
         selection == 0;
}

void ShowDriverHealthMessages(const efi::HealthMessage* messages) {
  constexpr size_t kMaxMessages = 15;
  std::u16string text;
  // An entry with a null package ends the array, and no more than 15 entries are looked at.
  // Entries without a string are skipped but still count towards the 15.
  for (size_t i = 0; messages && i < kMaxMessages && messages[i].package; ++i) {
    if (messages[i].stringId == kNoHiiString) continue;
    if (const auto line = FindHiiString(messages[i].package, messages[i].stringId)) text += *line + u"\n";
  }
  if (!text.empty()) ShowHealthBox(text, MsgBoxType::kOk);
}

// Makes the form set's first page a sub-page that `control` leads to.
void LinkConfigurationForm(ControlRecord& control, efi::HiiHandle formSet) {
  // A form set can have several pages; linking stops at the first, and `control` stays as it is if
  // no page belongs to the form set.
  for (const auto& page : gPageList) {
    if (page->formSet != formSet) continue;
    control.targetPage = page->number;
    page->hiddenFromMenu = false;
    page->parent = control.page;
    return;
  }
}

// Asks the driver again, so after a repair the messages and form are the new ones, while
// node.state still holds the state from before. Either state can call for the form: a repair that
// ends in "configuration required" links it as well.
void ShowReport(ControlRecord& control, const DriverHealthNode& node) {
  const auto report = AskAbout(node);
  if (!report) return;
  const bool wasToConfigure = node.state == HealthStatus::kConfigurationRequired;
  // A controller that waits for configuration but has no form gets no box at all, not even for its
  // messages.
  if (wasToConfigure && !report->form) return;
  ShowDriverHealthMessages(report->messages.get());
  if (report->form && (wasToConfigure || report->state == HealthStatus::kConfigurationRequired)) {
    LinkConfigurationForm(control, report->form);
  }
}

void OfferReconnect(Handle controller) {
  if (!ShowHealthBox(GetHiiString(StringId::kProceedWithReconnect), MsgBoxType::kOkCancel)) return;
  // Disconnecting comes first, so that connecting binds the drivers anew; the recursive connect
  // also brings back the devices below the controller.
  IgnoreError(gBS->DisconnectController(controller, nullptr, nullptr));
  IgnoreError(gBS->ConnectController(controller, nullptr, nullptr, /*recursive=*/true));
}

void OfferReboot() {
  if (!ShowHealthBox(GetHiiString(StringId::kProceedWithReboot), MsgBoxType::kOkCancel)) return;
  // Other rows may still wait for a repair, so these are done before the reset, whatever their
  // outcome.
  for (const DriverHealthNode& node : gDriverHealthList) {
    if (node.state == HealthStatus::kRepairRequired) IgnoreError(Repair(node));
  }
  gDriverHealthList.clear();
  gRT->ResetSystem(efi::ResetType::kCold, EFI_SUCCESS, 0, nullptr);
}

}  // namespace

std::optional<std::u16string> GetDriverHealthDriverName(uint16_t n) {
  const Handle driver = FindHealthDriver(n);
  if (!driver) return std::nullopt;
  const auto report = AskDriver(driver, nullptr, nullptr);
  // A driver that gives no report on itself is still listed, only without a state.
  return report ? WithState(DriverName(driver), report->state) : DriverName(driver);
}

Status BuildDriverHealthControllerList(uint16_t n) {
  gDriverHealthList.clear();
  BuildDriverHealthControllerNodes(n);

  const efi::VariableName& count = variables::kHealthControllerCount;
  // Written after the list is complete, and also when it is empty, so a count from an earlier
  // driver does not linger.
  const Status status = efi::WriteValue(count, efi::kBootServiceAccess, uint64_t{gDriverHealthList.size()});
  // The page repeats its row as often as the cached count says.
  if (const auto index = FindVariableByName(count)) ReloadCachedVariable(*index);
  return status;
}

std::optional<std::u16string> GetDriverHealthControllerName(uint16_t n) {
  if (n >= gDriverHealthList.size()) return std::nullopt;
  // A reference, so that the fresh state reaches the list, where processing and OfferReboot read
  // it.
  DriverHealthNode& node = gDriverHealthList[n];
  const auto report = AskAbout(node);
  if (!report) return std::nullopt;
  node.state = report->state;
  return WithState(ControllerName(node), node.state);
}

void ProcessDriverHealthController(ControlRecord& control, uint16_t n) {
  // Checked before any action, so no repair is started whose report could not be shown.
  if (n >= gDriverHealthList.size() || !efi::Locate<PostManagerProtocol>()) return;
  // A copy, which stays valid when OfferReboot clears the list.
  const DriverHealthNode node = gDriverHealthList[n];
  switch (node.state) {
    case HealthStatus::kRepairRequired:
      if (Succeeded(Repair(node))) ShowReport(control, node);
      break;
    case HealthStatus::kHealthy:
    case HealthStatus::kConfigurationRequired:
    case HealthStatus::kFailed: ShowReport(control, node); break;
    case HealthStatus::kReconnectRequired: OfferReconnect(node.controller); break;
    case HealthStatus::kRebootRequired: OfferReboot(); break;
  }
}

}  // namespace zentor
