#include "engine/ifr/table_builder.h"

#include "engine/form_browser.h"
#include "engine/hii_strings.h"
#include "engine/ifr/compiled_pages.h"
#include "engine/ifr/dynamic_page_count.h"
#include "engine/ifr/form_set_parser.h"
#include "engine/ifr/form_set_updates.h"
#include "engine/ifr/forms_package.h"
#include "engine/ifr/ref_targets.h"
#include "engine/ifr/refresh_events.h"
#include "engine/ifr/root_page.h"
#include "engine/value_cache.h"

namespace zentor {
namespace {

void CollectFormSets() {
  for (const efi::HiiHandle handle : gSendForm ? gSendForm->handles : ListPackageListHandles()) {
    if (IfrBytesRef package = GetFormsPackage(handle))
      gFormSetList.push_back(DescribeFormSet(handle, package));
  }
}

}  // namespace

Status RebuildSetupTables() {
  if (const Status status = LocateHiiProtocols(); Failed(status)) return status;
  ResetSetupTables();
  if (const Status status = WatchFormSets(); Failed(status)) return status;

  CollectFormSets();
  StartRootPage();
  AppendCompiledPages();
  uint64_t parsedCount = 0;
  for (FormSetRecord& formSet : gFormSetList) {
    if (!formSet.parsed && ParseFormSet(formSet) == EFI_SUCCESS) ++parsedCount;
  }
  ResolveRefTargets();
  FitValueCaches();
  SetDynamicPageCount(parsedCount);
  return EFI_SUCCESS;
}

void ResetSetupTables() {
  StopWatchingFormSets();
  DiscardFormSetUpdates();
  CloseAllRefreshEvents();
  gFormSetList.clear();
  RestoreCompiledTables();
  FitValueCaches();
}

void FitValueCaches() {
  for (ValueCache* cache : {&gValueCache, &gStdDefaultsCache, &gMfgDefaultsCache}) {
    if (!cache->empty()) cache->resize(gVariableList.size());
  }
}

}  // namespace zentor
