// The page number and parent page of each form of one form set.
#pragma once

#include <vector>

#include "engine/setup_tables.h"

namespace zentor {

bool IsForm(const Opcode& op);

// The first form has no parent. Any other's is the last other form that holds a REF to it, else the first.
class FormPageMap {
 public:
  FormPageMap(const Opcode& formSet, PageNumber firstPage);

  // kRootPage for a form that the form set lacks.
  PageNumber GetFormPageNumber(uint16_t formId) const;
  PageNumber ParentOf(PageNumber page) const;

 private:
  struct Entry {
    uint16_t formId = 0;
    PageNumber parent = kRootPage;
  };

  void NoteReference(PageNumber from, uint16_t formId);
  void BreakCycles();

  PageNumber firstPage_;
  std::vector<Entry> entries_;  // In page order.
};

}  // namespace zentor
