#include "engine/ifr/form_set_updates.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "efi/event.h"
#include "engine/config_routing.h"
#include "engine/defaults.h"
#include "engine/hii_strings.h"
#include "engine/ifr/dynamic_page_count.h"
#include "engine/ifr/form_set_parser.h"
#include "engine/ifr/forms_package.h"
#include "engine/ifr/ref_targets.h"
#include "engine/ifr/refresh_events.h"
#include "engine/ifr/table_builder.h"
#include "engine/ifr/var_stores.h"
#include "engine/value_cache.h"
#include "include/form_page_view.h"

namespace zentor {
namespace {

using efi::HiiNotifyType;

// What all the queued notifications of one package list come to.
struct FormSetUpdate {
  efi::HiiHandle handle = nullptr;
  bool created = false;  // The list is new, whatever had its handle before.
  bool present = false;  // The last notification added forms.
};

struct ShownForm {
  efi::HiiHandle formSet;
  uint16_t formId;
};

std::vector<FormSetUpdate> gFormSetUpdateQueue;
std::vector<efi::Handle> gRegistrations;

Status EFIAPI OnHiiPackageNotify(efi::HiiPackageType, const Guid*, const efi::HiiPackageHeader*,
                                 efi::HiiHandle handle, HiiNotifyType kind) {
  auto update = std::find_if(gFormSetUpdateQueue.begin(), gFormSetUpdateQueue.end(),
                             [handle](const FormSetUpdate& queued) { return queued.handle == handle; });
  if (update == gFormSetUpdateQueue.end()) update = gFormSetUpdateQueue.insert(update, {handle});
  update->created |= kind == HiiNotifyType::kNewPack;
  update->present = kind != HiiNotifyType::kRemovePack;
  return EFI_SUCCESS;
}

std::vector<FormSetUpdate> TakeQueue() {
  const efi::TplGuard noNotifications(TPL_NOTIFY);
  return std::exchange(gFormSetUpdateQueue, {});
}

// Ahead of what has come in since they were taken.
void PutBack(std::vector<FormSetUpdate> updates) {
  const efi::TplGuard noNotifications(TPL_NOTIFY);
  gFormSetUpdateQueue.insert(gFormSetUpdateQueue.begin(), updates.begin(), updates.end());
}

FormSetRecord* FindRow(efi::HiiHandle handle) {
  const auto row = std::find_if(gFormSetList.begin(), gFormSetList.end(),
                                [handle](const FormSetRecord& formSet) { return formSet.handle == handle; });
  return row == gFormSetList.end() ? nullptr : &*row;
}

// The row stays, and so do the pages, as placeholders that the form set's next version may take over.
void RemoveFormSet(FormSetRecord& row) {
  CloseRefreshEvents(row.handle);
  bool wasListed = false;
  for (const auto& page : gPageList) {
    if (page->formSet != row.handle) continue;
    DropFormPage(page->number);
    for (const auto& control : page->controls) control->formSet = nullptr;
    page->formSet = kRemovedFormSet;
    wasListed |= page->dynamic;
  }
  row = {.package = nullptr, .handle = row.handle, .departed = IdentityOf(row).guid};
  if (wasListed && DynamicPageCount() != 0) SetDynamicPageCount(DynamicPageCount() - 1);
}

void GrowValueCaches(VariableIndex firstNewVariable) {
  FitValueCaches();
  for (VariableIndex index = firstNewVariable; index < gVariableList.size(); ++index) {
    const Bytes stored = ReadVariableByIndex(index);
    for (ValueCache* cache : {&gStdDefaultsCache, &gMfgDefaultsCache}) {
      if (!cache->empty()) (*cache)[index] = stored;
    }
  }
  LoadAddedVariables(firstNewVariable);
}

// Other drivers' variables whose form set is not there. The cache holds what they were when it left.
std::vector<VariableIndex> ListOrphanedVariables() {
  std::vector<VariableIndex> orphans;
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    const VariableRecord& variable = gVariableList[index];
    if (!variable.formSet && !IsEngineOwnedVariable(index, variable)) orphans.push_back(index);
  }
  return orphans;
}

void ReparseFormSet(FormSetRecord& row, std::span<const VariableIndex> orphans) {
  const auto firstNewVariable = static_cast<VariableIndex>(gVariableList.size());
  IgnoreError(ParseFormSet(row));
  ResolveRefTargets();
  GrowValueCaches(firstNewVariable);
  // The store may have changed meanwhile, or be another device's; a save must not put old values there.
  for (const VariableIndex index : orphans) {
    if (gVariableList[index].formSet) ReloadCachedVariable(index);
  }

  std::vector<std::shared_ptr<PageRecord>> pages;
  std::copy_if(gPageList.begin(), gPageList.end(), std::back_inserter(pages),
               [&](const auto& page) { return page->formSet == row.handle; });
  for (const auto& page : pages) ApplyPageControlDefaults(*page, firstNewVariable);
  const bool listed = std::any_of(pages.begin(), pages.end(), [](const auto& page) { return page->dynamic; });
  SetDynamicPageCount(DynamicPageCount() + (listed ? 1 : 0));

  RebindPageItemsToEngine();
  for (const auto& page : pages) BuildFormPageNodes(page->number, page->number + 1);
}

// A driver that is connected again publishes its forms as a new package list: they take the place of their
// predecessor, so that the lists of form sets keep their order. Others come last, as in the database.
FormSetRecord& AddRow(efi::HiiHandle handle, const IfrBytesRef& package) {
  FormSetRecord added = DescribeFormSet(handle, package);
  const Guid guid = IdentityOf(added).guid;
  auto place = std::find_if(gFormSetList.begin(), gFormSetList.end(),
                            [&](const FormSetRecord& row) { return row.departed == guid; });
  if (place == gFormSetList.end()) return gFormSetList.emplace_back(std::move(added));
  place->departed.reset();
  return *gFormSetList.insert(std::next(place), std::move(added));
}

// Placeholders that were not taken over become dead pages.
void FinishFormSetUpdate() {
  for (const auto& page : gPageList) {
    if (page->formSet == kRemovedFormSet) page->formSet = nullptr;
  }
}

void Apply(const FormSetUpdate& update) {
  FormSetRecord* row = FindRow(update.handle);
  if (!row && !update.created) return;
  if (row && row->package) RemoveFormSet(*row);

  const IfrBytesRef package = update.present ? GetFormsPackage(update.handle) : nullptr;
  if (update.created || !package) {
    FinishFormSetUpdate();
    OrphanVariables(update.handle);
  }
  // Among them those of a list that had the handle before: a new list reads its values afresh.
  const std::vector<VariableIndex> orphans = ListOrphanedVariables();
  if (!package) return;
  if (row) {
    *row = DescribeFormSet(update.handle, package);
  } else {
    row = &AddRow(update.handle, package);
  }
  ReparseFormSet(*row, orphans);
  FinishFormSetUpdate();
}

std::optional<ShownForm> CurrentForm() {
  const PageRecord* page = GetPageRecord(ShownFormPageNumber().value_or(kNoPage));
  if (!page || !page->IsPresent()) return std::nullopt;
  return ShownForm{page->formSet, page->formId};
}

void ShowAgain(const ShownForm& form) {
  const auto page = std::find_if(gPageList.begin(), gPageList.end(), [&](const auto& candidate) {
    return candidate->formSet == form.formSet && candidate->formId == form.formId;
  });
  ShowFormPage(page != gPageList.end() ? (*page)->number : gDynamicParentPage);
}

}  // namespace

Status WatchFormSets() {
  for (const auto kind : {HiiNotifyType::kNewPack, HiiNotifyType::kRemovePack, HiiNotifyType::kAddPack}) {
    efi::Handle registration = nullptr;
    const Status status = gHiiDatabase->RegisterPackageNotify(
        gHiiDatabase, efi::HiiPackageType::kForms, nullptr, OnHiiPackageNotify, kind, &registration);
    if (Failed(status)) return status;
    gRegistrations.push_back(registration);
  }
  return EFI_SUCCESS;
}

void StopWatchingFormSets() {
  for (const efi::Handle registration : std::exchange(gRegistrations, {})) {
    IgnoreError(gHiiDatabase->UnregisterPackageNotify(gHiiDatabase, registration));
  }
}

bool FormSetUpdatesPending() { return !gFormSetUpdateQueue.empty(); }

void ApplyFormSetUpdates() {
  if (!FormSetUpdatesPending()) return;
  const std::optional<ShownForm> shown = CurrentForm();
  bool shownWasReplaced = false;
  std::vector<FormSetUpdate> held;
  for (const FormSetUpdate& update : TakeQueue()) {
    // A driver that is being called may still hold on to its questions.
    if (DriverCall::IsCalling(update.handle)) {
      held.push_back(update);
      continue;
    }
    Apply(update);
    shownWasReplaced |= shown && shown->formSet == update.handle;
  }
  PutBack(std::move(held));
  if (shownWasReplaced) ShowAgain(*shown);
}

namespace {

// The form set of a driver that is being called keeps the pages that it has.
bool IsReparsedForBrowsing(std::span<const efi::HiiHandle> handles, efi::HiiHandle handle) {
  return std::find(handles.begin(), handles.end(), handle) != handles.end() && !DriverCall::IsCalling(handle);
}

}  // namespace

void OpenFormSetsForBrowsing(std::span<const efi::HiiHandle> handles) {
  std::vector<FormSetUpdate> taken, others;
  for (const FormSetUpdate& update : TakeQueue()) {
    (IsReparsedForBrowsing(handles, update.handle) ? taken : others).push_back(update);
  }
  PutBack(std::move(others));
  for (const efi::HiiHandle handle : handles) {
    if (!IsReparsedForBrowsing(handles, handle)) continue;
    // A new list may come with the handle of one that is gone: its values are not that one's.
    const bool created = !FindRow(handle) || std::any_of(taken.begin(), taken.end(), [&](const auto& update) {
      return update.handle == handle && update.created;
    });
    Apply({handle, created, true});
  }
}

void CloseFormSetsForBrowsing(std::span<const efi::HiiHandle> handles) {
  for (const efi::HiiHandle handle : handles) {
    if (IsReparsedForBrowsing(handles, handle) && FindRow(handle)) Apply({handle, false, true});
  }
}

void DiscardFormSetUpdates() { TakeQueue(); }

}  // namespace zentor
