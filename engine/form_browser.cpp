#include "engine/form_browser.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/config_string.h"
#include "base/scoped_value.h"
#include "base/text.h"
#include "efi/event.h"
#include "efi/handles.h"
#include "engine/config_routing.h"
#include "engine/console.h"
#include "engine/hii_strings.h"
#include "engine/ifr/form_set_updates.h"
#include "engine/ifr/forms_package.h"
#include "engine/post_keys.h"
#include "engine/post_state.h"
#include "engine/value_cache.h"
#include "include/boot_options.h"
#include "include/form_page_view.h"
#include "include/frontend_services.h"
#include "include/text_screen.h"
#include "include/text_setup.h"

namespace zentor {

std::optional<SendFormRequest> gSendForm;
std::optional<BrowsedForms> gBrowsedForms;

bool BrowsedForms::Holds(efi::HiiHandle handle) const {
  return std::find(handles.begin(), handles.end(), handle) != handles.end();
}

namespace {

Status ShowForms(std::span<const efi::HiiHandle> handles, const Guid* formSet) {
  EnsureConsolePrepared();
  SendFormRequest request;
  std::copy_if(handles.begin(), handles.end(), std::back_inserter(request.handles), GetFormsPackage);
  if (request.handles.empty()) return EFI_NOT_FOUND;
  if (formSet) request.formSet = *formSet;
  if (gValueCache.empty()) {
    FreeVariableSnapshot();
    IgnoreError(LoadVariableCache());
  }

  const efi::TplGuard interactive(TPL_APPLICATION);
  UpdateBannerStrings();
  if (gST->conIn) IgnoreError(gST->conIn->Reset(gST->conIn, false));
  ClosePostTimer();
  const ScopedValue onlyTheseForms(gSendForm, std::move(request));
  const ScopedValue keepSetupRequest(gEnterSetup, gEnterSetup);
  return RunGraphicalSetup();
}

Status EFIAPI SendForm(efi::FormBrowser2*, const efi::HiiHandle* handles, size_t handleCount,
                       const Guid* formSet, uint16_t formId, const void*,
                       efi::BrowserActionRequest* request) {
  // Only a driver's callback may show forms in the visit: a load, a save or another driver's callback that
  // an event came into must run to its end first, and its driver is not the one that asks.
  if (gSetupRunning && DriverCall::IsCallbackCode() && handles && handleCount != 0) {
    std::vector<efi::HiiHandle> offered;
    std::copy_if(handles, handles + handleCount, std::back_inserter(offered),
                 [formSet](efi::HiiHandle handle) { return OffersFormSet(handle, formSet); });
    const Status status = ShowFormsInVisit(offered, formId);
    if (status != EFI_UNSUPPORTED) {
      if (request) *request = efi::BrowserActionRequest::kNone;
      return status;
    }
  }
  if (gSetupApp || gSetupRunning) {
    uint8_t selection = 0;
    IgnoreError(gPostManager.ShowInfoBox(u"SendForm Unsupported",
                                         u"SendForm Not supported Nestedly or from Valid Setup Context!",
                                         MsgBoxType::kOk, &selection));
    return EFI_UNSUPPORTED;
  }
  const Status status =
      handles && handleCount != 0 ? ShowForms({handles, handleCount}, formSet) : EFI_INVALID_PARAMETER;
  // Setup carries out a reset itself, so nothing is ever left for the caller to do.
  if (request) *request = efi::BrowserActionRequest::kNone;
  DiscardFormSetUpdates();
  FreeVariableSnapshot();
  return status;
}

bool IsBufferStore(const VariableRecord& record) { return !record.efiVariable && !record.nameValue; }

// Not the variable that holds the values of a form set's unstored questions, which is the engine's own, nor a
// name/value store that has no named value yet.
bool IsDriverStore(const VariableRecord& record) {
  return !record.cacheOnly && !(record.nameValue && record.name.empty());
}

// A store that a driver names by its GUID: a buffer or EFI variable by its name too, a name/value store,
// which has no name, by none. The calling form set's own, else the last one.
std::optional<VariableIndex> FindNamedStore(const Guid& guid, const char16_t* name, efi::HiiHandle formSet) {
  std::optional<VariableIndex> found;
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    const VariableRecord& record = gVariableList[index];
    if (!IsDriverStore(record) || record.guid != guid) continue;
    if (name ? record.nameValue || record.name != name : !record.nameValue) continue;
    if (record.formSet == formSet) return index;
    found = index;
  }
  return found;
}

// A driver that names no store means one of its own form set: that of the question it is called for, else
// the first buffer store that the form set declares, else its first store of another kind. Never another
// form set's.
std::optional<VariableIndex> FindDefaultStore(efi::HiiHandle formSet, std::optional<VariableIndex> question) {
  const auto ownStore = [formSet](VariableIndex index) {
    return index < gVariableList.size() && gVariableList[index].formSet == formSet &&
           IsDriverStore(gVariableList[index]);
  };
  if (question && ownStore(*question)) return question;
  std::optional<VariableIndex> other;
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    if (!ownStore(index)) continue;
    if (IsBufferStore(gVariableList[index])) return index;
    if (!other) other = index;
  }
  return other;
}

// The variables of one store: a buffer's own, or one for each name of a name/value store.
struct BrowserStore {
  std::vector<VariableIndex> variables;
  bool nameValue = false;
};

BrowserStore StoreOf(VariableIndex index) {
  const VariableRecord& record = gVariableList[index];
  if (!record.nameValue) return {{index}};
  BrowserStore store{.nameValue = true};
  for (VariableIndex other = 0; other < gVariableList.size(); ++other) {
    const VariableRecord& value = gVariableList[other];
    if (value.nameValue && IsDriverStore(value) && value.formSet == record.formSet &&
        value.varStoreId == record.varStoreId && value.guid == record.guid) {
      store.variables.push_back(other);
    }
  }
  return store;
}

// The form set whose driver the engine is calling, else the one whose page is on the screen.
struct BrowsedFormSet {
  efi::HiiHandle handle = nullptr;
  std::optional<VariableIndex> question;
};

std::optional<BrowsedFormSet> CurrentFormSet() {
  if (const DriverCall* call = DriverCall::Current()) return BrowsedFormSet{call->formSet, call->variable};
  const auto shown = ShownFormPageNumber();
  const PageRecord* page = shown ? GetPageRecord(*shown) : nullptr;
  if (!page || !page->IsPresent()) return std::nullopt;
  return BrowsedFormSet{page->formSet};
}

// Before the values are loaded, the browser's copy is what the store holds. Empty when it has none.
Bytes BrowserCopy(VariableIndex index) {
  const VariableRecord& record = gVariableList[index];
  Bytes value = GetVariableValue(index);
  if (!value.empty() && record.size != 0) value.resize(record.size);
  return value;
}

// "OFFSET=0&WIDTH=..&VALUE=.." for a buffer, "NAME1=VALUE1&NAME2=VALUE2" for a name/value store.
std::u16string DescribeStore(const BrowserStore& store) {
  if (!store.nameValue) {
    const Bytes value = BrowserCopy(store.variables.front());
    if (value.empty()) return {};
    return BuildConfigRange(0, value.size()).substr(1) + u"&VALUE=" + EncodeConfigBlock(value);
  }
  std::u16string text;
  for (const VariableIndex index : store.variables) {
    const Bytes value = BrowserCopy(index);
    if (value.empty()) continue;
    if (!text.empty()) text += u'&';
    text += gVariableList[index].name + u"=" + EncodeNamedValue(value);
  }
  return text;
}

Status RetrieveStore(const BrowserStore& store, size_t& size, char16_t* results) {
  const std::u16string text = DescribeStore(store);
  if (text.empty()) return EFI_NOT_FOUND;
  const size_t needed = (text.size() + 1) * sizeof(char16_t);
  if (std::exchange(size, needed) < needed) return EFI_BUFFER_TOO_SMALL;
  std::copy_n(text.c_str(), text.size() + 1, results);
  return EFI_SUCCESS;
}

// Nothing is written unless all of the text is understood, and every block is whole and lies inside the
// variable.
Status WriteBlocks(VariableIndex index, std::u16string_view config) {
  const Bytes value = GetVariableValue(index);
  if (value.empty()) return EFI_NOT_FOUND;
  const size_t variableSize = std::max<size_t>(value.size(), gVariableList[index].size);
  const auto blocks = ParseConfigResponse(config);
  if (!blocks) return EFI_INVALID_PARAMETER;
  for (const ConfigBlock& block : *blocks) {
    if (!block.value || block.width == 0 || block.offset + block.width > variableSize)
      return EFI_INVALID_PARAMETER;
  }
  if (index == kLegacyOrderVariable && !CurrentLegacyGroup()) return EFI_SUCCESS;
  for (const ConfigBlock& block : *blocks) {
    if (const Status status = SetQuestionValue(index, block.offset, *block.value); Failed(status))
      return status;
  }
  return EFI_SUCCESS;
}

// "NAME=VALUE" pairs, each of a name that the store has; nothing is written unless all of them are.
Status WriteNamedValues(const BrowserStore& store, std::u16string_view config) {
  std::vector<std::pair<VariableIndex, Bytes>> values;
  for (const std::u16string_view pair : Split(config, u'&')) {
    if (pair.empty()) continue;
    const size_t sign = pair.find(u'=');
    if (sign == pair.npos) return EFI_INVALID_PARAMETER;
    const auto named = std::find_if(store.variables.begin(), store.variables.end(), [&](VariableIndex index) {
      return gVariableList[index].name == pair.substr(0, sign);
    });
    if (named == store.variables.end()) return EFI_NOT_FOUND;
    std::optional<Bytes> value = DecodeWholeNamedValue(pair.substr(sign + 1), gVariableList[*named].size);
    if (!value) return EFI_INVALID_PARAMETER;
    values.emplace_back(*named, std::move(*value));
  }
  if (values.empty()) return EFI_INVALID_PARAMETER;
  // A value that could not be read takes no write, and the others are not written without it.
  for (const auto& [index, value] : values) {
    if (const Status status = ReadAgainIfUnreadable(index); Failed(status)) return status;
  }
  for (const auto& [index, value] : values) {
    if (const Status status = SetQuestionValue(index, 0, value); Failed(status)) return status;
  }
  return EFI_SUCCESS;
}

Status EFIAPI BrowserCallback(efi::FormBrowser2*, size_t* resultsSize, char16_t* results, bool retrieve,
                              const Guid* guid, const char16_t* name) {
  // An event that cut into a change would find the values halfway; it may come back later.
  if (ChangeInProgress::Interrupted()) return EFI_NOT_READY;
  const auto formSet = CurrentFormSet();
  if (!formSet) return EFI_UNSUPPORTED;
  if (!resultsSize || (*resultsSize != 0 && !results)) return EFI_INVALID_PARAMETER;
  const auto index = guid ? FindNamedStore(*guid, name, formSet->handle)
                          : FindDefaultStore(formSet->handle, formSet->question);
  if (!index) return EFI_NOT_FOUND;

  const BrowserStore store = StoreOf(*index);
  if (retrieve) return RetrieveStore(store, *resultsSize, results);
  // Inside a load or a save the copy is on its way from or to the store, and is taken from the store again
  // afterwards: a write there would be lost after EFI_SUCCESS. The driver may make it once the call is over.
  if (const DriverCall* call = DriverCall::Current();
      call && call->purpose == DriverCall::Purpose::kStoreAccess)
    return EFI_NOT_READY;
  // Drivers commonly give no size with what they write, which then ends at its terminator alone.
  const std::optional<std::u16string_view> config =
      *resultsSize == 0 ? TextOrEmpty(results) : TextWithin(results, *resultsSize);
  if (!config) return EFI_INVALID_PARAMETER;
  const Status status = store.nameValue ? WriteNamedValues(store, *config) : WriteBlocks(*index, *config);
  if (!Failed(status)) ShowChangedValues();
  return status;
}

}  // namespace

Status InstallFormBrowser(efi::Handle handle) {
  static efi::FormBrowser2 browser{SendForm, BrowserCallback};
  RemoveExistingFormBrowser();
  return efi::Install(handle, browser);
}

void RemoveExistingFormBrowser() {
  for (const efi::Handle handle : efi::HandlesWith<efi::FormBrowser2>()) {
    if (auto* browser = efi::Open<efi::FormBrowser2>(handle)) IgnoreError(efi::Uninstall(handle, *browser));
  }
}

Status SetBrowserVariable(const Guid& guid, const char16_t* name, ByteSpan value) {
  auto* browser = efi::Locate<efi::FormBrowser2>();
  if (!browser) return EFI_NOT_FOUND;
  std::u16string config = BuildConfigRange(0, value.size()).substr(1) + u"&VALUE=" + EncodeConfigBlock(value);
  size_t size = (config.size() + 1) * sizeof(char16_t);
  return browser->BrowserCallback(browser, &size, config.data(), false, &guid, name);
}

}  // namespace zentor
