#include "include/boot_flow.h"

#include <algorithm>

#include "efi/handles.h"
#include "efi/protocols/console.h"
#include "efi/variables.h"
#include "engine/events.h"
#include "engine/post_flow.h"
#include "engine/post_state.h"
#include "engine/setup_tables.h"
#include "include/boot_manager.h"
#include "include/post_boxes.h"
#include "include/string_lookup.h"
#include "include/text_screen.h"
#include "platform/board/post_screen_hooks.h"
#include "platform/boot/boot_image.h"
#include "platform/boot/firmware_support.h"
#include "platform/boot/hot_keys.h"

namespace zentor {

uint32_t gSetupStartPage = 0;

namespace {

constexpr efi::VariableName kBootFlowVariable{u"BootFlow", "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid};
constexpr efi::VariableName kTpmBootFlow{u"TPMBootFlow", "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid};
constexpr efi::VariableName kOsIndications{u"OsIndications", efi::kGlobalVariableGuid};
constexpr efi::VariableName kOsIndicationsSupported{u"OsIndicationsSupported", efi::kGlobalVariableGuid};
constexpr uint64_t kBootToFirmwareUi = 0x1;

constexpr Guid kDefaultFilesTriedMilestone = "06449BC5-4494-4F8C-8773-1D2464C0E7EC"_guid;
constexpr Guid kBuiltInShellFile = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

struct FlowPage {
  uint16_t formClass;
  uint16_t subclass;
  uint16_t formId;
};
constexpr FlowPage kStartPage{.formClass = 1, .subclass = 0, .formId = 0x2714};
constexpr FlowPage kErrorPage{.formClass = 0xF00C, .subclass = 0, .formId = 1};
constexpr FlowPage kRecoveryPage{.formClass = 0x40, .subclass = 0, .formId = 1};
constexpr FlowPage kPlatformPage{.formClass = 0x79, .subclass = 0, .formId = 1};

struct BootFlowEntry {
  BootFlow flow;
  std::optional<FlowPage> page = {};  // Setup is asked to open there.
  std::optional<StringId> message = {};
  uint16_t messageSeconds = 0;  // 0: until something else closes it.
  bool refusesToBoot = false;
  bool retriesBootList = false;
  bool triesDefaultFiles = false;
  bool noSetup = false;
  BootFlowCallback callback = nullptr;
};

BootFlowCallback gBoardHotKeyCallback = nullptr;

// The flow that this boot chose last. "BootFlow" lives for one boot only, so this boot's own choice, such as
// the key that the user pressed, holds whatever the store answers: it is read back as chosen where its write
// was refused, and where the store cannot be read. A flow that another driver stores later is newer, and goes
// first.
struct OwnBootFlow {
  BootFlow flow;
  bool stored;
  // Where it was refused: the flow that the store kept in its place; nothing where that was unknown.
  std::optional<BootFlow> keptInstead;
};
std::optional<OwnBootFlow> gOwnBootFlow;

std::optional<BootFlow> StoredFlowOrNormal(const efi::Stored<BootFlow>& stored) {
  return stored.OrWhenAbsent(BootFlow::kNormal);
}

Status RunBoardHotKey() { return gBoardHotKeyCallback ? gBoardHotKeyCallback() : EFI_SUCCESS; }

Status SetBootStatusFlow() {
  gBootFlowValue = BootFlow::kFastBoot;
  return EFI_SUCCESS;
}

constexpr BootFlowEntry kBootFlowTable[] = {
    {.flow = BootFlow::kNormal},
    {.flow = BootFlow::kFlashUpdate, .page = kStartPage},
    {.flow = BootFlow::kFlashUpdateAlternate, .page = kStartPage},
    {.flow = BootFlow::kError, .page = kErrorPage, .refusesToBoot = true, .triesDefaultFiles = true},
    {.flow = BootFlow::kRecovery, .page = kRecoveryPage, .triesDefaultFiles = true},
    {.flow = BootFlow::kPlatformPage, .page = kPlatformPage, .triesDefaultFiles = true},
    {.flow = BootFlow::kFirmwareUi, .page = kStartPage, .triesDefaultFiles = true},
    {.flow = BootFlow::kShowImage, .callback = ShowBootFlowImage},
    {.flow = BootFlow::kHotKeyOption, .callback = BootPresetOption},
    {.flow = BootFlow::kBootMenu, .callback = AcceptPostSetupKey},
    {.flow = BootFlow::kBoardHotKey, .callback = RunBoardHotKey},
    {.flow = BootFlow::kRetryForever, .retriesBootList = true, .noSetup = true},
    {.flow = BootFlow::kFastBoot, .triesDefaultFiles = true, .noSetup = true, .callback = SetBootStatusFlow},
};

// A flow that cannot be read is taken for none: that boots normally and writes nothing.
const BootFlowEntry* CurrentFlowEntry() {
  const efi::Stored<BootFlow> tpmFlow = efi::ReadStoredValue<BootFlow>(kTpmBootFlow);
  BootFlow flow = tpmFlow.found() ? tpmFlow.value() : BootFlow::kNormal;
  if (flow == BootFlow::kNormal) {
    const efi::Stored<BootFlow> stored = ReadBootFlowVariable();
    flow = stored.found() ? stored.value() : BootFlow::kNormal;
  }
  const auto* entry = std::ranges::find(kBootFlowTable, flow, &BootFlowEntry::flow);
  return entry == std::end(kBootFlowTable) ? nullptr : entry;
}

// The box stays up while POST goes on.
void ShowBootFlowMessage(StringId message, uint16_t seconds) {
  if (!gST->conOut) return;
  if (auto* control = efi::Locate<efi::ConsoleControl>()) {
    IgnoreError(control->SetMode(control, efi::ScreenMode::kText));
  }
  IgnoreError(gST->conOut->Reset(gST->conOut, false));
  SetTextModeForScreen();
  ClearScreenBuffer();
  efi::EventHandle timer = nullptr;
  IgnoreError(ShowTimedMessageBox(nullptr, GetHiiString(message).c_str(), seconds, &timer));
}

void GotoBootFlowPage(const FlowPage& wanted) {
  for (const auto& page : gPageList) {
    if (page->formId != wanted.formId || page->pageGroup >= gPageGroupList.size()) continue;
    const PageGroupEntry& group = gPageGroupList[page->pageGroup];
    if (group.formClass != wanted.formClass || group.subclass != wanted.subclass) continue;
    gSetupStartPage = page->number;
    gEnterSetup = true;
    return;
  }
}

// The operating system's request stays stored until it can be read, and is taken at a later boot.
Status HandleBootToFirmwareUi() {
  const Status announced = AnnounceSupport(kOsIndicationsSupported, sizeof(uint64_t), kBootToFirmwareUi);
  if (Failed(announced)) return announced;

  uint32_t attributes = 0;
  efi::Stored<Bytes> indications = efi::ReadStored(kOsIndications, &attributes);
  if (indications.unreadable()) return indications.status();
  if (indications.absent()) return efi::WriteValue(kOsIndications, efi::kNvBsRt, uint64_t{0});
  Bytes& value = indications.value();
  if (value.empty() || !(LoadLittleEndian(value) & kBootToFirmwareUi)) return EFI_SUCCESS;

  IgnoreError(WriteBootFlowVariable(BootFlow::kFirmwareUi));
  value.front() &= ~std::byte{kBootToFirmwareUi};
  return efi::WriteVariable(kOsIndications, attributes, value);
}

}  // namespace

efi::Stored<BootFlow> ReadBootFlowVariable() {
  const efi::Stored<BootFlow> stored = efi::ReadStoredValue<BootFlow>(kBootFlowVariable);
  if (!gOwnBootFlow) return stored;
  const OwnBootFlow& own = *gOwnBootFlow;
  if (stored.unreadable()) return efi::Stored<BootFlow>::Found(own.flow);
  const bool storedSince = own.keptInstead && StoredFlowOrNormal(stored) != own.keptInstead;
  return own.stored || storedSince ? stored : efi::Stored<BootFlow>::Found(own.flow);
}

Status WriteBootFlowVariable(BootFlow flow) {
  const Status status = efi::WriteValue(kBootFlowVariable, efi::kBootServiceAccess, flow);
  gOwnBootFlow = OwnBootFlow{.flow = flow, .stored = !Failed(status)};
  if (Failed(status))
    gOwnBootFlow->keptInstead = StoredFlowOrNormal(efi::ReadStoredValue<BootFlow>(kBootFlowVariable));
  return status;
}

void HoldBootFlow(BootFlow flow) { gOwnBootFlow = OwnBootFlow{.flow = flow, .stored = false}; }

void SetBoardHotKeyCallback(BootFlowCallback callback) { gBoardHotKeyCallback = callback; }

Status ProcessBootFlow() {
  const BootFlowEntry* entry = CurrentFlowEntry();
  if (!entry) return EFI_SUCCESS;

  const Status status = entry->callback ? entry->callback() : EFI_SUCCESS;
  if (entry->message) ShowBootFlowMessage(*entry->message, entry->messageSeconds);
  if (entry->page) GotoBootFlowPage(*entry->page);
  if (entry->noSetup) {
    gEnterSetup = false;
    return EFI_NOT_STARTED;
  }
  return entry->refusesToBoot ? EFI_UNSUPPORTED : status;
}

Status FinishBootFlow() {
  const BootFlowEntry* entry = CurrentFlowEntry();
  if (!entry) return EFI_SUCCESS;

  if (entry->page) {
    GotoBootFlowPage(*entry->page);
    return EFI_NOT_STARTED;
  }
  if (entry->triesDefaultFiles) {
    IgnoreError(LaunchFileFromFileSystems(kRemovableMediaFile));
    SignalProtocolEvent(kDefaultFilesTriedMilestone);
    IgnoreError(LaunchFvFileByGuid(kBuiltInShellFile));
  }
  return entry->retriesBootList ? EFI_NOT_STARTED : EFI_UNSUPPORTED;
}

void InitPostState() {
  gPostMessageArea = {.lastRow = 24, .rightLimit = 80};
  IgnoreError(HandleBootToFirmwareUi());
}

}  // namespace zentor
