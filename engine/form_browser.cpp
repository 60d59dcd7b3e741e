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
  if (gSetupRunning && DriverCall::Current() && handles && handleCount != 0) {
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
                                         u"SendForm Not suppored Nestedly or from Valid Setup Context!",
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

// The calling form set's own variable, else the last one of that name.
std::optional<VariableIndex> FindBufferVariable(const Guid& guid, const char16_t* name,
                                                efi::HiiHandle formSet) {
  std::optional<VariableIndex> found;
  for (VariableIndex index = 0; name && index < gVariableList.size(); ++index) {
    const VariableRecord& record = gVariableList[index];
    if (!IsBufferStore(record) || record.guid != guid || record.name != name) continue;
    if (record.formSet == formSet) return index;
    found = index;
  }
  return found;
}

// A driver that names no variable means one of its own form set: that of the question it is called for,
// else the first buffer store that the form set declares. Never another form set's.
std::optional<VariableIndex> FindDefaultVariable(efi::HiiHandle formSet,
                                                 std::optional<VariableIndex> question) {
  const auto ownBufferStore = [formSet](VariableIndex index) {
    return index < gVariableList.size() && gVariableList[index].formSet == formSet &&
           IsBufferStore(gVariableList[index]);
  };
  if (question && ownBufferStore(*question)) return question;
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    if (ownBufferStore(index)) return index;
  }
  return std::nullopt;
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

Status RetrieveVariable(const VariableRecord& record, Bytes cached, size_t& size, char16_t* results) {
  if (record.size != 0) cached.resize(record.size);
  const std::u16string text =
      BuildConfigRange(0, cached.size()).substr(1) + u"&VALUE=" + EncodeConfigBlock(cached);
  const size_t needed = (text.size() + 1) * sizeof(char16_t);
  if (std::exchange(size, needed) < needed) return EFI_BUFFER_TOO_SMALL;
  std::copy_n(text.c_str(), text.size() + 1, results);
  return EFI_SUCCESS;
}

// Nothing is written unless every block is whole and lies inside the variable.
Status WriteBlocks(VariableIndex index, size_t variableSize, std::u16string_view config) {
  const auto blocks = ParseConfigBlocks(config);
  if (!blocks || blocks->empty()) return EFI_INVALID_PARAMETER;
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

Status EFIAPI BrowserCallback(efi::FormBrowser2*, size_t* resultsSize, char16_t* results, bool retrieve,
                              const Guid* guid, const char16_t* name) {
  const auto formSet = CurrentFormSet();
  if (!formSet) return EFI_UNSUPPORTED;
  if (!resultsSize || (*resultsSize != 0 && !results)) return EFI_INVALID_PARAMETER;
  const auto index = guid ? FindBufferVariable(*guid, name, formSet->handle)
                          : FindDefaultVariable(formSet->handle, formSet->question);
  if (!index) return EFI_NOT_FOUND;

  const VariableRecord& record = gVariableList[*index];
  // Before the values are loaded, the browser's copy is what the store holds.
  const Bytes value = GetVariableValue(*index);
  if (value.empty()) return EFI_NOT_FOUND;
  if (retrieve) return RetrieveVariable(record, value, *resultsSize, results);
  return WriteBlocks(*index, std::max<size_t>(value.size(), record.size), TextOrEmpty(results));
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
