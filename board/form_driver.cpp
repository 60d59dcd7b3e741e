#include "board/form_driver.h"

#include <utility>

#include "base/byte_reader.h"
#include "base/config_string.h"
#include "base/text.h"
#include "efi/handles.h"
#include "efi/pool.h"
#include "efi/variables.h"

namespace board {
namespace {

using efi::Status;

constexpr char kLanguage[] = "en-US";
constexpr size_t kHeaderPairs = 3;  // GUID, NAME and PATH

size_t NumberWidth(efi::IfrType type) {
  if (type <= efi::IfrType::kUint64) return size_t{1} << static_cast<unsigned>(type);
  if (type == efi::IfrType::kString) return sizeof(uint16_t);
  return type == efi::IfrType::kBoolean ? 1 : 0;
}

// The names of a request, or the "name=value" pairs of a configuration.
std::vector<std::u16string_view> NamedPairs(std::u16string_view config) {
  std::vector<std::u16string_view> pairs = zentor::Split(config, u'&');
  pairs.erase(pairs.begin(), pairs.begin() + std::min(kHeaderPairs, pairs.size()));
  std::erase(pairs, std::u16string_view());
  return pairs;
}

}  // namespace

uint64_t FormDriver::Call::number() const {
  return value ? zentor::LoadLittleEndian({value, NumberWidth(type)}) : 0;
}

void FormDriver::Call::SetNumber(uint64_t number) const {
  if (value) zentor::StoreLittleEndian({value, NumberWidth(type)}, number);
}

Status FormDriver::InstallProtocols(const efi::Guid& formSet) {
  // Configuration routing finds a driver by its device path, so each needs its own.
  path_.Append(efi::NodeKind::kHardwareVendor, zentor::BytesOf(formSet));
  const Status status = efi::Install(handle_, *const_cast<efi::DevicePathNode*>(path_.get()));
  return Failed(status) ? status : efi::Install<efi::HiiConfigAccess>(handle_, protocol_);
}

Status FormDriver::Publish(const IfrBuilder& forms) {
  auto* database = efi::Locate<efi::HiiDatabase>();
  if (!database) return EFI_NOT_FOUND;
  if (!handle_) {
    if (const Status status = InstallProtocols(forms.guid()); Failed(status)) return status;
  }
  stores_ = forms.varStores();
  const Bytes bytes = forms.PackageList();
  const auto* list = reinterpret_cast<const efi::HiiPackageList*>(bytes.data());
  return hiiHandle_ ? database->UpdatePackageList(database, hiiHandle_, list)
                    : database->NewPackageList(database, list, handle_, &hiiHandle_);
}

Status FormDriver::Withdraw() {
  auto* database = efi::Locate<efi::HiiDatabase>();
  return database ? database->RemovePackageList(database, std::exchange(hiiHandle_, nullptr)) : EFI_NOT_FOUND;
}

std::u16string FormDriver::GetString(uint16_t id) const {
  auto* strings = efi::Locate<efi::HiiString>();
  std::u16string text;
  size_t size = 0;
  if (strings->GetString(strings, kLanguage, hiiHandle_, id, text.data(), &size, nullptr) !=
      EFI_BUFFER_TOO_SMALL) {
    return {};
  }
  text.resize(size / sizeof(char16_t));
  IgnoreError(strings->GetString(strings, kLanguage, hiiHandle_, id, text.data(), &size, nullptr));
  return text.substr(0, text.find(u'\0'));
}

Status FormDriver::SetString(uint16_t id, const std::u16string& text) const {
  auto* strings = efi::Locate<efi::HiiString>();
  std::array<char, 128> languages{};
  size_t size = languages.size();
  Status status = strings->GetLanguages(strings, hiiHandle_, languages.data(), &size);
  for (const std::string_view language : zentor::Split(languages.data(), ';')) {
    if (Succeeded(status))
      status =
          strings->SetString(strings, hiiHandle_, id, std::string(language).c_str(), text.c_str(), nullptr);
  }
  return status;
}

Bytes FormDriver::GetBrowserData(const VarStore& store) const {
  auto* browser = efi::Locate<efi::FormBrowser2>();
  std::u16string config;
  size_t size = 0;
  const auto retrieve = [&] {
    return browser->BrowserCallback(browser, &size, config.data(), true, &store.guid, store.name.c_str());
  };
  if (!browser || retrieve() != EFI_BUFFER_TOO_SMALL) return {};
  config.resize(size / sizeof(char16_t));
  if (Failed(retrieve())) return {};
  const auto digits = zentor::FindConfigValue(config.c_str(), u"VALUE");
  return zentor::DecodeConfigBlock(digits.value_or(u""), store.size).value_or(Bytes());
}

Status FormDriver::SetBrowserData(const VarStore& store, size_t offset, efi::ByteSpan value) const {
  auto* browser = efi::Locate<efi::FormBrowser2>();
  if (!browser) return EFI_NOT_FOUND;
  std::u16string config = zentor::BuildConfigRange(offset, value.size()).substr(1) + u"&VALUE=" +
                          zentor::EncodeConfigBlock(value);
  size_t size = (config.size() + 1) * sizeof(char16_t);
  return browser->BrowserCallback(browser, &size, config.data(), false, &store.guid, store.name.c_str());
}

Status FormDriver::OnCallback(Call& call) {
  return call.action < efi::BrowserAction::kDefaultStandard ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

Status FormDriver::Load(const VarStore& store, Bytes& value) {
  return efi::ReadVariable({store.name, store.guid}, value);
}

Status FormDriver::Save(const VarStore& store, efi::ByteSpan value) {
  const efi::VariableName variable{store.name, store.guid};
  uint32_t attributes = 0;
  if (!efi::ReadStored(variable, &attributes).found()) attributes = efi::kNvBs;
  return efi::WriteVariable(variable, attributes, value);
}

const VarStore* FormDriver::FindStore(std::u16string_view config) const {
  const VarStore* nameValueStore = nullptr;
  for (const VarStore& store : stores_) {
    const std::u16string name = zentor::BuildConfigStoreName(store.guid, store.name);
    if (store.kind == VarStore::Kind::kNameValue) {
      if (config.starts_with(name)) nameValueStore = &store;
    } else if (config.starts_with(name + u"&")) {
      return &store;
    }
  }
  return nameValueStore;
}

Status FormDriver::ExtractBlocks(const VarStore& store, const char16_t* request, char16_t** results) {
  Bytes value;
  if (const Status status = Load(store, value); Failed(status)) return status;
  value.resize(std::max<size_t>(value.size(), store.size));
  std::u16string blocks = request;
  if (!zentor::FindConfigValue(blocks, u"OFFSET")) blocks += zentor::BuildConfigRange(0, store.size);
  auto* routing = efi::Locate<efi::HiiConfigRouting>();
  const char16_t* progress = nullptr;
  return routing->BlockToConfig(routing, blocks.c_str(), value.data(), value.size(), results, &progress);
}

Status FormDriver::ExtractNamed(VarStore store, std::u16string_view request, char16_t** results) {
  std::u16string response = zentor::BuildConfigHeader(store.guid, {}, path_.bytes());
  for (const std::u16string_view name : NamedPairs(request)) {
    store.name = name;
    Bytes text;
    if (const Status status = Load(store, text); Failed(status)) return status;
    response += u"&" + store.name + u"=" + zentor::ByteReader(text).Utf16(text.size() / sizeof(char16_t));
  }
  *results = efi::PoolCopy(response);
  return *results ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

Status FormDriver::RouteBlocks(const VarStore& store, const char16_t* configuration) {
  Bytes value;
  IgnoreError(Load(store, value));
  value.resize(std::max<size_t>(value.size(), store.size));
  auto* routing = efi::Locate<efi::HiiConfigRouting>();
  size_t size = value.size();
  const char16_t* progress = nullptr;
  const Status status = routing->ConfigToBlock(routing, configuration, value.data(), &size, &progress);
  return Failed(status) ? status : Save(store, value);
}

Status FormDriver::RouteNamed(VarStore store, std::u16string_view configuration) {
  for (const std::u16string_view pair : NamedPairs(configuration)) {
    const size_t sign = pair.find(u'=');
    if (sign == pair.npos) return EFI_INVALID_PARAMETER;
    store.name = pair.substr(0, sign);
    const std::u16string text(pair.substr(sign + 1));
    const Status status = Save(store, std::as_bytes(std::span(text.c_str(), text.size() + 1)));
    if (Failed(status)) return status;
  }
  return EFI_SUCCESS;
}

Status EFIAPI FormDriver::ExtractConfig(efi::HiiConfigAccess* self, const char16_t* request,
                                        const char16_t** progress, char16_t** results) {
  FormDriver& driver = *static_cast<Protocol*>(self)->driver;
  if (!progress || !results) return EFI_INVALID_PARAMETER;
  *progress = request;
  const std::u16string_view text = zentor::TextOrEmpty(request);
  const VarStore* store = driver.FindStore(text);
  if (!store) return EFI_NOT_FOUND;
  const Status status = store->kind == VarStore::Kind::kNameValue
                            ? driver.ExtractNamed(*store, text, results)
                            : driver.ExtractBlocks(*store, request, results);
  if (Succeeded(status)) *progress += text.size();
  return status;
}

Status EFIAPI FormDriver::RouteConfig(efi::HiiConfigAccess* self, const char16_t* configuration,
                                      const char16_t** progress) {
  FormDriver& driver = *static_cast<Protocol*>(self)->driver;
  if (!configuration || !progress) return EFI_INVALID_PARAMETER;
  *progress = configuration;
  const std::u16string_view text = configuration;
  const VarStore* store = driver.FindStore(text);
  if (!store) return EFI_NOT_FOUND;
  const Status status = store->kind == VarStore::Kind::kNameValue ? driver.RouteNamed(*store, text)
                                                                  : driver.RouteBlocks(*store, configuration);
  if (Succeeded(status)) *progress += text.size();
  return status;
}

Status EFIAPI FormDriver::Callback(efi::HiiConfigAccess* self, efi::BrowserAction action, uint16_t question,
                                   uint8_t type, void* value, efi::BrowserActionRequest* request) {
  Call call{action, question, static_cast<efi::IfrType>(type), static_cast<std::byte*>(value)};
  const Status status = static_cast<Protocol*>(self)->driver->OnCallback(call);
  if (request) *request = call.request;
  return status;
}

}  // namespace board
