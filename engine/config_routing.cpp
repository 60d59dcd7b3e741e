#include "engine/config_routing.h"

#include <algorithm>
#include <utility>

#include "base/config_string.h"
#include "base/text.h"
#include "efi/event.h"
#include "efi/handles.h"
#include "efi/pool.h"
#include "efi/protocols/device_path_to_text.h"
#include "efi/variables.h"
#include "engine/hii_strings.h"

namespace zentor {
namespace {

// This network driver's variable is never routed back to it.
constexpr efi::VariableName kUndiData{u"UndiNVData", "A31ABB16-C627-475B-988E-7EE0776740F3"_guid};

const DriverCall* gInnermostCall = nullptr;
const DriverCall* gWaitingCall = nullptr;

unsigned gChangeDepth = 0;
efi::Tpl gChangeTpl = TPL_APPLICATION;

Status FindDriver(efi::HiiHandle formSet, efi::Handle& driver) {
  return gHiiDatabase->GetPackageListHandle(gHiiDatabase, formSet, &driver);
}

efi::DevicePath GetPackageListDevicePath(efi::HiiHandle formSet) {
  efi::Handle driver = nullptr;
  return Failed(FindDriver(formSet, driver)) ? efi::DevicePath() : efi::DevicePath::Of(driver);
}

// A name/value store is asked directly, as routing would look for its name among the driver's varstores.
Status Extract(const VariableRecord& record, const std::u16string& request,
               efi::PoolPtr<char16_t[]>& response) {
  const DriverCall call(record.formSet, 0, DriverCall::Purpose::kStoreAccess);
  const char16_t* progress = nullptr;
  if (!record.nameValue) {
    return gHiiConfigRouting->ExtractConfig(gHiiConfigRouting, request.c_str(), &progress,
                                            efi::Receive(response));
  }
  efi::HiiConfigAccess* access = nullptr;
  if (const Status status = OpenConfigAccess(record.formSet, access); Failed(status)) return status;
  return access->ExtractConfig(access, request.c_str(), &progress, efi::Receive(response));
}

std::optional<Bytes> ReadNamedValue(std::u16string_view response, const VariableRecord& record,
                                    size_t width) {
  const auto digits = FindStoreNamedValue(response, record.guid, record.name);
  if (!digits) return std::nullopt;
  // A text that its store cannot hold whole would be saved back cut.
  return width <= sizeof(uint64_t) ? DecodeAnsweredNumber(*digits, width)
                                   : DecodeWholeNamedValue(*digits, width);
}

Status Route(efi::HiiHandle formSet, const std::u16string& configuration) {
  const DriverCall call(formSet, 0, DriverCall::Purpose::kStoreAccess);
  const char16_t* progress = nullptr;
  return gHiiConfigRouting->RouteConfig(gHiiConfigRouting, configuration.c_str(), &progress);
}

}  // namespace

bool IsEngineOwnedVariable(VariableIndex index, const VariableRecord& record) {
  constexpr std::pair<VariableIndex, VariableIndex> kOwnRanges[] = {{1, 15}, {22, 25}, {47, 54}};
  return record.efiVariable ||
         std::any_of(std::begin(kOwnRanges), std::end(kOwnRanges),
                     [index](const auto& range) { return index >= range.first && index <= range.second; });
}

Status ExtractVariableConfig(const VariableRecord& record, size_t offset, size_t width, Bytes& out) {
  std::u16string request;
  if (const Status status = GetVariableConfigHeader(record, request); Failed(status)) return status;
  request += record.nameValue ? u"&" + record.name : BuildConfigRange(offset, width);

  efi::PoolPtr<char16_t[]> buffer;
  if (const Status status = Extract(record, request, buffer); Failed(status)) {
    buffer.release();  // What a failed call leaves there need not be a live buffer.
    return status;
  }
  // The driver says it answered: what cannot be read of that answer says nothing of what the store holds.
  const std::u16string_view response = TextOrEmpty(buffer.get());
  std::optional<Bytes> value = record.nameValue
                                   ? ReadNamedValue(response, record, width)
                                   : ReadConfigRange(response, record.guid, record.name, offset, width);
  if (!value) return kUnreadableAnswer;
  out = std::move(*value);
  return EFI_SUCCESS;
}

bool IsRoutedVariable(const VariableRecord& record) {
  return record.name != kUndiData.name || record.guid != kUndiData.vendor;
}

Status RouteVariableConfig(const VariableRecord& record, ByteSpan value) {
  if (!IsRoutedVariable(record)) return EFI_SUCCESS;
  std::u16string configuration;
  if (const Status status = GetVariableConfigHeader(record, configuration); Failed(status)) return status;
  configuration += record.nameValue
                       ? u"&" + record.name + u"=" + EncodeNamedValue(value) + u"&"
                       : BuildConfigRange(0, value.size()) + u"&VALUE=" + EncodeConfigBlock(value);
  return Route(record.formSet, configuration);
}

Status ProcessRefConfigRequest(const ControlRecord& control) {
  if (!control.question) return EFI_UNSUPPORTED;
  if (!control.question.is(efi::IfrOp::kAction)) return EFI_SUCCESS;
  const std::u16string configuration =
      GetHiiString(control.formSet, control.question.as<efi::IfrAction>().config);
  return configuration.empty() ? EFI_SUCCESS : Route(control.formSet, configuration);
}

Status GetVariableConfigHeader(const VariableRecord& record, std::u16string& header) {
  const efi::DevicePath path = GetPackageListDevicePath(record.formSet);
  if (!path.valid()) return EFI_NOT_FOUND;
  header = BuildConfigHeader(record.guid, record.name, path.bytes());
  return EFI_SUCCESS;
}

Status OpenConfigAccess(efi::HiiHandle formSet, efi::HiiConfigAccess*& access) {
  efi::Handle driver = nullptr;
  if (const Status status = FindDriver(formSet, driver); Failed(status)) return status;
  access = efi::Open<efi::HiiConfigAccess>(driver);
  return access ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

std::u16string FormSetDevicePathText(efi::HiiHandle formSet) {
  const auto* converter = efi::Locate<efi::DevicePathToText>();
  const efi::DevicePath path = GetPackageListDevicePath(formSet);
  if (!converter || !path.valid()) return {};
  const efi::PoolPtr<char16_t[]> text(converter->ConvertDevicePathToText(path.get(), false, false));
  return std::u16string(TextOrEmpty(text.get()));
}

DriverCall::DriverCall(efi::HiiHandle formSet, VariableIndex variable, Purpose purpose)
    : formSet(formSet),
      variable(variable),
      purpose(purpose),
      tpl(efi::CurrentTpl()),
      outer_(std::exchange(gInnermostCall, this)) {}

DriverCall::~DriverCall() { gInnermostCall = outer_; }

const DriverCall* DriverCall::Current() { return gInnermostCall == gWaitingCall ? nullptr : gInnermostCall; }

bool DriverCall::IsCallbackCode() {
  const DriverCall* call = Current();
  return call && call->purpose == Purpose::kCallback && efi::CurrentTpl() <= call->tpl;
}

bool DriverCall::IsCalling(efi::HiiHandle formSet) {
  for (const DriverCall* call = gInnermostCall; call; call = call->outer_) {
    if (call->formSet == formSet) return true;
  }
  return false;
}

SendFormWait::SendFormWait() : waiting_(std::exchange(gWaitingCall, gInnermostCall)) {}

SendFormWait::~SendFormWait() { gWaitingCall = waiting_; }

ChangeInProgress::ChangeInProgress() {
  // Read first: the events that are due run in it, before the change begins.
  const efi::Tpl tpl = efi::CurrentTpl();
  if (gChangeDepth++ == 0) gChangeTpl = tpl;
}

ChangeInProgress::~ChangeInProgress() { --gChangeDepth; }

bool ChangeInProgress::Interrupted() {
  const DriverCall* call = DriverCall::Current();
  const bool inCallback = call && call->purpose == DriverCall::Purpose::kCallback;
  return !inCallback && gChangeDepth != 0 && efi::CurrentTpl() > gChangeTpl;
}

ChangesSetAside::ChangesSetAside() : depth_(std::exchange(gChangeDepth, 0)), tpl_(gChangeTpl) {}

ChangesSetAside::~ChangesSetAside() {
  gChangeDepth = depth_;
  gChangeTpl = tpl_;
}

}  // namespace zentor
