#include "engine/ifr/ref_targets.h"

#include "base/byte_reader.h"
#include "engine/config_routing.h"
#include "engine/question_values.h"
#include "include/string_lookup.h"

namespace zentor {
namespace {

template <typename Predicate>
PageRecord* FindPage(Predicate matches) {
  for (const auto& page : gPageList) {
    if (page->IsPresent() && matches(*page)) return page.get();
  }
  return nullptr;
}

PageRecord* FindPageByDevicePath(const ControlRecord& control, uint16_t devicePathId) {
  const std::u16string wanted = GetHiiString(control.formSet, devicePathId);
  if (wanted.empty()) return nullptr;
  return FindPage([&](const PageRecord& page) { return FormSetDevicePathText(page.formSet) == wanted; });
}

void ResolveFromValue(ControlRecord& control) {
  if (control.standardDefault.size() != sizeof(efi::IfrRefValue)) return;
  const auto value = ByteReader(control.standardDefault).Read<efi::IfrRefValue>();
  const PageRecord* target = value.devicePath != 0
                                 ? FindPageByDevicePath(control, value.devicePath)
                                 : FindPageByFormSetAndForm(value.formSet.value(), value.formId);
  const bool found = target && FindControlByQuestionId(target->number, value.questionId);
  control.targetPage = found ? target->number : control.page;
  control.targetQuestionId = found ? value.questionId : 0;
}

bool IsAncestorOrSelf(const PageRecord& ancestor, const PageRecord& page) {
  const PageRecord* at = &page;
  for (size_t steps = 0; at && at != &ancestor && steps < gPageList.size(); ++steps)
    at = GetPageRecord(at->parent);
  return at == &ancestor;
}

void ResolveFromOpcode(const PageRecord& page, ControlRecord& control) {
  const auto ref = control.question.as<efi::IfrRef4>();
  PageRecord* target = FindPageByFormSetAndForm(ref.formSet.value(), ref.formId);
  // A link back up the tree must not close the parents into a ring that Esc never leaves.
  if (target && !IsAncestorOrSelf(*target, page)) target->parent = page.number;

  if (control.question.length() >= sizeof(efi::IfrRef4)) {
    target = FindPageByDevicePath(control, ref.devicePath);
    control.targetPage = target ? target->number : page.number;
  } else if (target) {
    control.targetPage = target->number;
  }
}

}  // namespace

void ResolveRefTargets() {
  for (const auto& page : gPageList) {
    if (!page->IsPresent()) continue;
    for (const auto& control : page->controls) {
      if (!control->question.is(efi::IfrOp::kRef)) continue;
      const size_t length = control->question.length();
      if (length == sizeof(efi::IfrQuestion)) ResolveFromValue(*control);
      if (length >= sizeof(efi::IfrRef3)) ResolveFromOpcode(*page, *control);
    }
  }
}

PageRecord* FindPageByFormSetAndForm(const Guid& formSet, uint16_t formId) {
  if (formSet == Guid{}) return nullptr;
  return FindPage([&](const PageRecord& page) {
    return page.formId == formId && gPageGroupList[page.pageGroup].guid == formSet;
  });
}

PageRecord* FindPageByFormSetGuid(const Guid& formSet) {
  if (formSet == Guid{}) return nullptr;
  return FindPage([&](const PageRecord& page) { return gPageGroupList[page.pageGroup].guid == formSet; });
}

}  // namespace zentor
