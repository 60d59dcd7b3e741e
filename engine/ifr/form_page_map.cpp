#include "engine/ifr/form_page_map.h"

namespace zentor {

using efi::IfrOp;

bool IsForm(const Opcode& op) { return op.is(IfrOp::kForm) || op.is(IfrOp::kFormMap); }

FormPageMap::FormPageMap(const Opcode& formSet, PageNumber firstPage) : firstPage_(firstPage) {
  std::vector<Opcode> forms;
  for (const Opcode& op : formSet.descendants()) {
    if (!IsForm(op) || (!forms.empty() && forms.back().encloses(op))) continue;
    forms.push_back(op);
    entries_.push_back({op.as<efi::IfrForm>().formId});
  }
  for (size_t i = 0; i < forms.size(); ++i) {
    for (const Opcode& op : forms[i].descendants()) {
      if (op.is(IfrOp::kRef))
        NoteReference(static_cast<PageNumber>(firstPage + i), op.as<efi::IfrRef>().formId);
    }
  }
  for (size_t i = 1; i < entries_.size(); ++i) {
    if (entries_[i].parent == kRootPage) entries_[i].parent = firstPage;
  }
  BreakCycles();
}

void FormPageMap::NoteReference(PageNumber from, uint16_t formId) {
  const size_t target = formId == 0 ? from + 1 : GetFormPageNumber(formId);
  if (target <= firstPage_ || target == from || target - firstPage_ >= entries_.size()) return;
  // A REF without a form stands for the next page, but never outweighs one that names it.
  PageNumber& parent = entries_[target - firstPage_].parent;
  if (formId != 0 || parent == kRootPage) parent = from;
}

void FormPageMap::BreakCycles() {
  for (Entry& entry : entries_) {
    PageNumber ancestor = entry.parent;
    for (size_t steps = 0; steps < entries_.size() && ancestor != kRootPage; ++steps)
      ancestor = ParentOf(ancestor);
    if (ancestor != kRootPage) entry.parent = firstPage_;
  }
}

PageNumber FormPageMap::GetFormPageNumber(uint16_t formId) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].formId == formId) return static_cast<PageNumber>(firstPage_ + i);
  }
  return kRootPage;
}

PageNumber FormPageMap::ParentOf(PageNumber page) const {
  const size_t index = page - firstPage_;
  return index < entries_.size() ? entries_[index].parent : kRootPage;
}

}  // namespace zentor
