#include "engine/ifr/form_set_parser.h"

#include <algorithm>
#include <utility>

#include "base/byte_reader.h"
#include "engine/form_browser.h"
#include "engine/ifr/build_errors.h"
#include "engine/ifr/conditions.h"
#include "engine/ifr/form_parser.h"
#include "engine/ifr/forms_package.h"
#include "engine/ifr/question.h"
#include "engine/ifr/refresh_events.h"
#include "engine/ifr/root_page.h"
#include "engine/setup_data.h"
#include "include/form_page_view.h"

namespace zentor {
namespace {

using efi::IfrOp;
using Pages = std::vector<PageRecord>;

constexpr size_t kMaxControlsPerPage = 0xFFFD;

bool HasAcceptedClass(const Opcode& formSet) {
  const auto firstClass = ByteReader(formSet.tail<efi::IfrFormSet>()).Read<Guid>();
  return firstClass == efi::kPlatformSetupClassGuid || firstClass == efi::kDriverHealthClassGuid;
}

bool IsCompiled(const Guid& formSet) {
  return std::any_of(gSetupDataBlob.pages.begin(), gSetupDataBlob.pages.end(), [&](const CompiledPage& page) {
    return gSetupDataBlob.pageGroups[page.header.pageGroup].entry.guid == formSet;
  });
}

uint16_t FindOrAddPageGroup(const PageGroupEntry& identity) {
  const auto index =
      std::find(gPageGroupList.begin(), gPageGroupList.end(), identity) - gPageGroupList.begin();
  if (static_cast<size_t>(index) == gPageGroupList.size()) gPageGroupList.push_back(identity);
  return static_cast<uint16_t>(index);
}

// The standard method's title, else the first one's. False for a map without a method.
bool ReadFormMapMethods(const Opcode& formMap, PageHeader& page) {
  ByteReader methods(formMap.tail<efi::IfrFormMap>());
  if (methods.remaining() < sizeof(efi::IfrFormMapMethod)) return false;
  page.titleId = ByteReader(methods).Read<efi::IfrFormMapMethod>().title;
  while (!methods.AtEnd() && !page.standardFormMap) {
    const auto method = methods.Read<efi::IfrFormMapMethod>();
    page.standardFormMap = method.method.value() == efi::kStandardFormMethodGuid;
    if (page.standardFormMap) page.titleId = method.title;
  }
  return true;
}

// Outside SendForm the first page of another driver's form set is listed with its like; inside, it is
// a top-level page if the caller asked for it.
void PlaceDynamicFirstPage(PageHeader& page, const efi::IfrFormSet& formSet) {
  const Guid guid = formSet.guid.value();
  const bool listable = guid != efi::kDriverHealthClassGuid && guid != efi::kUserCredentialClassGuid;
  page.titleId = formSet.title;
  if (gSendForm) {
    page.hiddenFromMenu = gSendForm->formSet ? *gSendForm->formSet != guid : !listable;
    return;
  }
  page.hiddenFromMenu = true;
  page.dynamic = listable;
  if (listable) page.parent = gDynamicParentPage;
}

// Access classes exist in the compiled data only, and must survive a change of the board's forms.
void InheritAccessClasses(PageRecord& page) {
  for (const CompiledPage& compiled : gSetupDataBlob.pages) {
    const PageGroupEntry& group = gSetupDataBlob.pageGroups[compiled.header.pageGroup].entry;
    if (compiled.header.formId != page.formId || group != gPageGroupList[page.pageGroup]) continue;
    for (const auto& control : page.controls) {
      const auto twin =
          std::find_if(compiled.controls.begin(), compiled.controls.end(), [&](const CompiledControl& c) {
            return c.record.questionId == control->questionId && c.record.type == control->type;
          });
      if (control->questionId != 0 && twin != compiled.controls.end())
        control->accessClass = twin->record.accessClass;
    }
  }
}

// The pages come numbered as if all of them were to be appended.
Status ParseForms(const FormSetRecord& formSet, Pages& pages) {
  const Opcode root = FormSetOpcode(formSet.package);
  PageGroupEntry identity{IdentityOf(formSet).guid};
  const FormPageMap map(root, static_cast<PageNumber>(gPageList.size()));
  VarStoreBinder varStores(formSet.handle, identity.guid);
  varStores.AddDefaultVariable();

  Opcode condition;
  const Opcode end = root.scopeEnd();
  for (Opcode op = root.next(); op && op != end; op = op.next()) {
    if (!condition.encloses(op)) condition = IsCondition(op) ? op : Opcode();
    varStores.AddVarStore(op);
    ApplyClassExtension(op, identity);
    if (!IsForm(op)) continue;
    if (gPageList.size() + pages.size() >= kNoPage) return EFI_OUT_OF_RESOURCES;

    PageRecord page;
    page.formSet = formSet.handle;
    page.formId = op.as<efi::IfrForm>().formId;
    page.titleId = GetTitleStringId(op);
    if (op.is(IfrOp::kFormMap) && !ReadFormMapMethods(op, page)) return EFI_INVALID_PARAMETER;
    page.pageGroup = FindOrAddPageGroup(identity);
    page.number = static_cast<PageNumber>(gPageList.size() + pages.size());
    page.parent = map.ParentOf(page.number);
    ParseFormControls(op, condition, map, varStores, page);
    if (page.controls.size() > kMaxControlsPerPage)
      ShowUnrecoverableError(u"Reached QLX Maximum supported Controls");
    InheritAccessClasses(page);
    pages.push_back(std::move(page));
    op = op.scopeEnd();
  }
  return EFI_SUCCESS;
}

// The number of the placeholder that the page can take over, else that of a new, empty page.
PageNumber ClaimSlot(const PageRecord& page) {
  for (const auto& slot : gPageList) {
    if (slot->formSet != kRemovedFormSet || slot->formId != page.formId) continue;
    if (slot->controls.size() != page.controls.size()) continue;
    slot->formSet = page.formSet;
    return slot->number;
  }
  gPageList.push_back(std::make_shared<PageRecord>());
  return static_cast<PageNumber>(gPageList.size() - 1);
}

// Returns the first page.
PageRecord& StorePages(Pages pages) {
  const size_t first = gPageList.size();
  std::vector<PageNumber> slots;
  for (const PageRecord& page : pages) slots.push_back(ClaimSlot(page));
  const auto renumber = [&](PageNumber& number, PageNumber otherwise) {
    if (number >= first) number = number - first < slots.size() ? slots[number - first] : otherwise;
  };
  for (PageRecord& page : pages) {
    renumber(page.number, kNoPage);
    renumber(page.parent, slots.front());
    for (const auto& control : page.controls) {
      control->page = page.number;
      renumber(control->targetPage, kNoPage);
      // Without its event, the question is still refreshed along with its page.
      if (control->hasRefreshId) IgnoreError(RegisterRefreshIdEvent(control));
    }
    PageRecord& slot = *gPageList[page.number];
    slot = std::move(page);
  }
  return *gPageList[slots.front()];
}

}  // namespace

Status ParseFormSet(FormSetRecord& formSet) {
  formSet.parsed = true;
  const Opcode root = FormSetOpcode(formSet.package);
  const bool browsed = gBrowsedForms && gBrowsedForms->Holds(formSet.handle);
  if (!HasAcceptedClass(root) && !browsed) return EFI_ABORTED;

  Pages pages;
  const Status status = ParseForms(formSet, pages);
  if (pages.empty()) return status;
  PageRecord& firstPage = StorePages(std::move(pages));
  AddTopLevelEntry(firstPage, {});

  const auto header = root.as<efi::IfrFormSet>();
  if (IsCompiled(header.guid.value())) return status;
  if (browsed) {
    firstPage.hiddenFromMenu = true;
    for (const auto& page : gPageList) {
      const bool entry =
          gBrowsedForms->formId ? page->formId == gBrowsedForms->formId : page.get() == &firstPage;
      if (page->formSet == formSet.handle && entry) page->parent = gBrowsedForms->returnPage;
    }
    return status;
  }
  PlaceDynamicFirstPage(firstPage, header);
  return !gSendForm && header.guid.value() == efi::kDriverHealthClassGuid ? EFI_ABORTED : status;
}

}  // namespace zentor
