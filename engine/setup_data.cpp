#include "engine/setup_data.h"

#include <utility>

#include "base/byte_reader.h"
#include "base/text.h"
#include "efi/device_path.h"
#include "efi/handles.h"
#include "efi/protocols/firmware_volume.h"
#include "efi/protocols/loaded_image.h"

namespace zentor {

SetupDataBlob gSetupDataBlob;

namespace {

constexpr Guid kSetupDataSectionGuid = "FE612B72-203C-47B1-8560-A66D946EB371"_guid;
constexpr size_t kNameFieldLength = kMaxVariableNameLength + 1;

// The stored forms, as tools/setup_data/records.py writes them. Handles are zero in compiled data.
struct StoredHeader {
  uint8_t reserved[20];
  Guid rootFormSet;
  uint32_t reserved2;
  uint32_t startup;
  uint32_t pageList;
  uint32_t controls;
  uint32_t variableList;
  uint32_t packageLengths;
  uint32_t specialList;
  uint32_t pageGroupList;
};
static_assert(sizeof(StoredHeader) == 68);

// Followed by the offsets of its controls.
struct StoredPage {
  static constexpr uint32_t kHiddenFromMenu = 0x01, kModal = 0x10, kDynamic = 0x20, kStandardFormMap = 0x40;

  uint64_t formSet;
  uint16_t pageGroup;
  uint16_t formId;
  uint16_t bannerId;
  uint16_t titleId;
  uint16_t number;
  uint16_t parent;
  uint32_t flags;
  uint32_t reserved;
  uint32_t controlCount;
};
static_assert(sizeof(StoredPage) == 32);

// Followed by the manufacturing default, the standard default and those of the default stores.
struct StoredControl {
  static constexpr uint8_t kShown = 0x01, kAccessMask = 0x06, kResetRequired = 0x08, kReadOnly = 0x10,
                           kCallback = 0x20, kExpressionDefault = 0x40;
  static constexpr uint16_t kRefreshId = 0x1, kValueExpressions = 0x2;

  uint64_t formSet;
  uint32_t variable;
  uint16_t questionId;
  uint16_t devicePathId;
  uint8_t storeDefaultCount;
  uint16_t targetQuestionId;
  ControlType type;
  uint16_t page;
  uint16_t targetPage;
  uint16_t reserved;
  uint8_t flags;
  uint8_t refreshInterval;
  uint16_t scopeFlags;
  uint16_t helpId;
  uint16_t ordinal;
  uint16_t scopeOpcodeCount;
  uint64_t question;  // From the start of the forms package.
  int64_t condition;  // From the question.
  uint16_t width;
  uint16_t defaultWidth;
  uint16_t promptId;
};
static_assert(sizeof(StoredControl) == 64);

// Follows the variable's GUID and name.
struct StoredVariable {
  static constexpr uint32_t kNeverWritten = 0x2, kCacheOnly = 0x4, kEfiVariable = 0x1000, kNameValue = 0x2000;

  uint32_t attributes;
  uint32_t varStoreId;
  uint32_t flags;
  uint16_t nameId;
  uint64_t formSet;
  uint16_t size;
};
static_assert(sizeof(StoredVariable) == 32);

// Follows the record's GUID and path list.
struct StoredSpecialVariable {
  static constexpr uint32_t kHasKind = 0x1, kLaunchesFvFile = 0x2, kLaunchesPath = 0x4,
                            kNotifiesFormSet = 0x8;

  uint32_t flags;
  SpecialKind kind;
};

std::vector<uint32_t> ReadOffsets(ByteReader& in, size_t count) {
  std::vector<uint32_t> offsets;
  while (offsets.size() < count && in.ok()) offsets.push_back(in.U32());
  return offsets;
}

// A list is a count and its records' offsets from `base`.
template <typename Reader>
auto ReadList(ByteReader& in, size_t list, size_t base, Reader readRecord) {
  std::vector<decltype(readRecord(in))> records;
  for (uint32_t offset : ReadOffsets(in, in.Seek(list).U32()))
    records.push_back(readRecord(in.Seek(base + offset)));
  return records;
}

CompiledControl ReadControl(ByteReader& in) {
  const auto stored = in.Read<StoredControl>();
  CompiledControl control;
  control.questionOffset = static_cast<uint32_t>(stored.question);
  if (stored.condition) control.conditionOffset = static_cast<uint32_t>(stored.question + stored.condition);

  ControlRecord& record = control.record;
  record.type = stored.type;
  record.variable = stored.variable;
  record.questionId = stored.questionId;
  record.promptId = stored.promptId;
  record.helpId = stored.helpId;
  record.devicePathId = stored.devicePathId;
  record.page = stored.page;
  record.targetPage = stored.targetPage;
  record.targetQuestionId = stored.targetQuestionId;
  record.ordinal = stored.ordinal;
  record.scopeOpcodeCount = stored.scopeOpcodeCount;
  record.accessClass = static_cast<AccessClass>((stored.flags & StoredControl::kAccessMask) >> 1);
  record.shown = stored.flags & StoredControl::kShown;
  record.resetRequired = stored.flags & StoredControl::kResetRequired;
  record.readOnly = stored.flags & StoredControl::kReadOnly;
  record.hasCallback = stored.flags & StoredControl::kCallback;
  record.defaultFromExpression = stored.flags & StoredControl::kExpressionDefault;
  record.hasRefreshId = stored.scopeFlags & StoredControl::kRefreshId;
  record.hasValueExpressions = stored.scopeFlags & StoredControl::kValueExpressions;
  record.refreshInterval = stored.refreshInterval;
  record.manufacturingDefault = ToBytes(in.Bytes(stored.defaultWidth));
  record.standardDefault = ToBytes(in.Bytes(stored.defaultWidth));
  for (size_t i = 0; i < stored.storeDefaultCount; ++i) {
    record.storeDefaults.push_back({in.U16(), ToBytes(in.Bytes(stored.defaultWidth))});
  }
  return control;
}

CompiledPage ReadPage(ByteReader& in, size_t controlArea) {
  const auto stored = in.Read<StoredPage>();
  CompiledPage page;
  page.header = {
      .pageGroup = stored.pageGroup,
      .formId = stored.formId,
      .bannerId = stored.bannerId,
      .titleId = stored.titleId,
      .number = stored.number,
      .parent = stored.parent,
      .hiddenFromMenu = (stored.flags & StoredPage::kHiddenFromMenu) != 0,
      .modal = (stored.flags & StoredPage::kModal) != 0,
      .dynamic = (stored.flags & StoredPage::kDynamic) != 0,
      .standardFormMap = (stored.flags & StoredPage::kStandardFormMap) != 0,
  };
  for (uint32_t offset : ReadOffsets(in, stored.controlCount)) {
    page.controls.push_back(ReadControl(in.Seek(controlArea + offset)));
  }
  return page;
}

VariableRecord ReadVariableRecord(ByteReader& in) {
  VariableRecord record{.guid = in.Read<Guid>(), .name = in.Utf16(kNameFieldLength)};
  const auto stored = in.Read<StoredVariable>();
  record.attributes = stored.attributes;
  record.varStoreId = stored.varStoreId;
  record.nameId = stored.nameId;
  record.size = stored.size;
  record.efiVariable = stored.flags & StoredVariable::kEfiVariable;
  record.nameValue = stored.flags & StoredVariable::kNameValue;
  record.neverWritten = stored.flags & StoredVariable::kNeverWritten;
  record.cacheOnly = stored.flags & StoredVariable::kCacheOnly;
  return record;
}

SpecialVariableRecord ReadSpecialVariable(ByteReader& in) {
  SpecialVariableRecord record;
  record.guid = in.Read<Guid>();
  const std::u16string paths = in.Utf16(kNameFieldLength);
  const auto stored = in.Read<StoredSpecialVariable>();
  if (stored.flags & StoredSpecialVariable::kHasKind) record.kind = stored.kind;
  record.launchesFvFile = stored.flags & StoredSpecialVariable::kLaunchesFvFile;
  record.notifiesFormSet = stored.flags & StoredSpecialVariable::kNotifiesFormSet;
  if (stored.flags & StoredSpecialVariable::kLaunchesPath) {
    for (std::u16string_view path : Split(paths, u'|')) record.launchPaths.emplace_back(path);
  }
  return record;
}

CompiledPageGroup ReadPageGroup(ByteReader& in) {
  return {.entry = {.guid = in.Read<Guid>(), .formClass = in.U16(), .subclass = in.U16()}};
}

bool ReferencesAreInRange(const SetupDataBlob& data) {
  for (const CompiledPage& page : data.pages) {
    if (page.header.pageGroup >= data.pageGroups.size() || page.header.parent >= data.pages.size())
      return false;
    for (const CompiledControl& control : page.controls) {
      if (control.record.variable >= data.variables.size()) return false;
    }
  }
  return !data.pages.empty() && !data.variables.empty();
}

Status ReadSetupDataSection(efi::Handle image, Bytes& section) {
  const auto* loaded = efi::Open<efi::LoadedImage>(image);
  auto* volume = loaded ? efi::Open<efi::FirmwareVolume2>(loaded->deviceHandle) : nullptr;
  if (!volume) return EFI_UNSUPPORTED;
  const auto path = efi::DevicePath::Copy(loaded->filePath);
  const auto node = path.Find(efi::NodeKind::kFirmwareFile);
  if (!node) return EFI_NOT_FOUND;

  const auto file = ByteReader(node->data).Read<Guid>();
  for (size_t instance = 0;; ++instance) {
    const Status status =
        ReadSection(*volume, file, efi::SectionType::kFreeformSubtypeGuid, instance, section);
    if (Failed(status) || ByteReader(section).Read<Guid>() == kSetupDataSectionGuid) return status;
  }
}

}  // namespace

std::optional<SetupDataBlob> ParseSetupData(ByteSpan blob) {
  constexpr size_t kStartupReservedSize = 8;
  ByteReader in(blob);
  const auto header = in.Read<StoredHeader>();

  SetupDataBlob data;
  data.rootFormSetGuid = header.rootFormSet;
  data.startup = in.Seek(header.startup).Skip(kStartupReservedSize).Read<StartupRecord>();
  data.spacer = ReadControl(in.Seek(header.controls)).record;
  data.pages =
      ReadList(in, header.pageList, 0, [&](ByteReader& page) { return ReadPage(page, header.controls); });
  data.variables = ReadList(in, header.variableList, header.variableList, ReadVariableRecord);
  data.specialVariables = ReadList(in, header.specialList, header.specialList, ReadSpecialVariable);
  data.pageGroups = ReadList(in, header.pageGroupList, header.pageGroupList, ReadPageGroup);

  // The root form set has no package, so the lengths start with group 1.
  in.Seek(header.packageLengths);
  for (size_t group = 1; group < data.pageGroups.size(); ++group) {
    data.pageGroups[group].packageLength = in.U32();
    in.Skip(sizeof(uint32_t));
  }
  if (!in.ok() || !ReferencesAreInRange(data)) return std::nullopt;
  return data;
}

Status ReadSetupDataBlob(efi::Handle image) {
  Bytes section;
  if (const Status status = ReadSetupDataSection(image, section); Failed(status)) return status;
  auto data = ParseSetupData(ByteSpan(section).subspan(sizeof(Guid)));
  if (!data) return EFI_VOLUME_CORRUPTED;
  gSetupDataBlob = std::move(*data);
  gSpecialVariableList = gSetupDataBlob.specialVariables;
  RestoreCompiledTables();
  return EFI_SUCCESS;
}

void RestoreCompiledTables() {
  gVariableList = gSetupDataBlob.variables;
  gPageGroupList.clear();
  for (const CompiledPageGroup& group : gSetupDataBlob.pageGroups) gPageGroupList.push_back(group.entry);
  // Controls mean nothing without their opcodes, so unbound pages go without.
  gPageList.clear();
  for (const CompiledPage& page : gSetupDataBlob.pages) {
    gPageList.push_back(std::make_shared<PageRecord>(PageRecord{page.header, {}}));
  }
}

}  // namespace zentor
