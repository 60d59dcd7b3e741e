// SubmitPageValues and DiscardPageValues, which a driver asks for with a browser action request.
#include <algorithm>
#include <map>
#include <set>

#include "engine/config_routing.h"
#include "engine/ifr/question.h"
#include "engine/question_values.h"
#include "engine/save.h"
#include "engine/value_cache.h"

namespace zentor {
namespace {

struct Field {
  size_t offset;
  size_t width;
};
using FieldsByVariable = std::map<VariableIndex, std::vector<Field>>;

FieldsByVariable CollectFields(std::vector<PageNumber> starts) {
  FieldsByVariable fields;
  std::set<PageNumber> visited(starts.begin(), starts.end());
  for (std::vector<PageNumber> pending = std::move(starts); !pending.empty();) {
    const PageRecord* page = GetPageRecord(pending.back());
    pending.pop_back();
    if (!page || !page->IsPresent()) continue;
    for (const auto& control : page->controls) {
      const bool leadsOn = control->type == ControlType::kGoto || control->type == ControlType::kGotoQuestion;
      if (leadsOn && visited.insert(control->targetPage).second) pending.push_back(control->targetPage);
      const size_t width = GetControlStorageWidth(*control);
      if (width != 0 && control->variable < gVariableList.size() &&
          !gVariableList[control->variable].cacheOnly) {
        fields[control->variable].push_back({GetQuestionVarOffset(*control), width});
      }
    }
  }
  return fields;
}

// Questions see these variables in another form than the stored one, so only the whole can be moved.
bool IsTranslated(VariableIndex index) { return index == kLanguageVariable || IsOrderVariable(index); }

// Fields that `from` lacks stay as they are.
void CopyFields(const std::vector<Field>& fields, const Bytes& from, Bytes& to) {
  for (const auto& [offset, width] : fields) {
    if (offset >= from.size()) continue;
    const size_t length = std::min(width, from.size() - offset);
    to.resize(std::max(to.size(), offset + length));
    std::copy_n(from.begin() + offset, length, to.begin() + offset);
  }
}

// `changed` is set when the store took a value other than the one it held.
Status Submit(VariableIndex index, const std::vector<Field>& fields, bool& changed) {
  if (IsTranslated(index)) {
    const Bytes before = ReadVariableByIndex(index);
    const Status status = SaveVariable(index);
    changed = Succeeded(status) && ReadVariableByIndex(index) != before;
    return status;
  }
  const Bytes cached = GetCachedVariableCopy(index);
  if (cached.empty()) return EFI_SUCCESS;
  // The page's questions go into what the store holds now; a store that cannot say what that is keeps it.
  const efi::Stored<Bytes> read = ReadStoredByIndex(index);
  if (read.unreadable()) return read.status();
  const Bytes stored = read.found() ? read.value() : Bytes();
  Bytes merged = stored.empty() ? cached : stored;
  CopyFields(fields, cached, merged);
  const Status status = WriteVariableStore(index, merged);
  // A form may show a variable that nobody can write.
  if (merged == stored) return EFI_SUCCESS;
  changed = Succeeded(status);
  return status;
}

void Discard(VariableIndex index, const std::vector<Field>& fields) {
  if (index >= gValueCache.size()) return;
  if (IsTranslated(index)) {
    ReloadCachedVariable(index);
    MarkDisabledOrderEntries();
    return;
  }
  // A store that cannot be read has nothing to go back to; the page keeps what it shows.
  const Bytes stored = ReadVariableByIndex(index);
  CopyFields(fields, stored, gValueCache[index]);
}

bool IsPresentPage(PageNumber number) { return GetPageRecord(number) && GetPageRecord(number)->IsPresent(); }

std::vector<PageNumber> ListFormSetPages(efi::HiiHandle formSet) {
  std::vector<PageNumber> pages;
  for (const auto& page : gPageList) {
    if (page->IsPresent() && page->formSet == formSet) pages.push_back(page->number);
  }
  return pages;
}

Status SubmitFields(const FieldsByVariable& collected, std::vector<VariableIndex>* changed) {
  if (changed) changed->clear();
  Status result = EFI_SUCCESS;
  for (const auto& [index, fields] : collected) {
    bool stored = false;
    KeepFirstFailure(result, Submit(index, fields, stored));
    if (stored && changed) changed->push_back(index);
  }
  return result;
}

}  // namespace

Status SubmitPageValues(PageNumber page, std::vector<VariableIndex>* changed) {
  const Status status = SubmitFields(CollectFields({page}), changed);
  return IsPresentPage(page) ? status : EFI_NOT_FOUND;
}

Status DiscardPageValues(PageNumber page) {
  for (const auto& [index, fields] : CollectFields({page})) Discard(index, fields);
  return IsPresentPage(page) ? EFI_SUCCESS : EFI_NOT_FOUND;
}

Status SubmitFormSetValues(efi::HiiHandle formSet, std::vector<VariableIndex>* changed) {
  return SubmitFields(CollectFields(ListFormSetPages(formSet)), changed);
}

void DiscardFormSetValues(efi::HiiHandle formSet) {
  for (const auto& [index, fields] : CollectFields(ListFormSetPages(formSet))) Discard(index, fields);
}

}  // namespace zentor
