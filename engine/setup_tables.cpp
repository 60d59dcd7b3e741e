#include "engine/setup_tables.h"

namespace zentor {

std::vector<std::shared_ptr<PageRecord>> gPageList;
std::vector<VariableRecord> gVariableList;
std::vector<PageGroupEntry> gPageGroupList;
std::vector<SpecialVariableRecord> gSpecialVariableList;
std::vector<FormSetRecord> gFormSetList;

PageRecord* GetPageRecord(size_t number) {
  return number < gPageList.size() ? gPageList[number].get() : nullptr;
}

bool IsModalPage(size_t number) {
  const PageRecord* page = GetPageRecord(number);
  return page && page->modal;
}

std::vector<std::shared_ptr<ControlRecord>> ListPresentControls() {
  std::vector<std::shared_ptr<ControlRecord>> controls;
  for (const auto& page : gPageList) {
    if (page->IsPresent()) controls.insert(controls.end(), page->controls.begin(), page->controls.end());
  }
  return controls;
}

}  // namespace zentor
