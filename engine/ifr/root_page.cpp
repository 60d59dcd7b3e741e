#include "engine/ifr/root_page.h"

#include <algorithm>

#include "efi/protocols/hii.h"
#include "engine/ifr/compiled_pages.h"
#include "engine/ifr/forms_package.h"
#include "engine/setup_data.h"

namespace zentor {
namespace {

constexpr Guid kTabsFormSet = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;
constexpr uint16_t kFormReparentTable[] = {0x2713, 0x2714, 0x2719, 0x271A, 0x271D, 0x271F, 0x2721, 0x2722};

// The compiled entries name their REFs by offset in a package that holds a FORM_SET and then those.
constexpr size_t kFirstRefOffset = sizeof(efi::HiiPackageHeader) + sizeof(efi::IfrFormSet);
constexpr size_t kEntriesBeforeWideGap = 7;

size_t gTopLevelRefCount = 0;

Opcode MakeRef(uint16_t prompt, uint16_t help) {
  efi::IfrRef ref{};
  ref.code = efi::IfrOp::kRef;
  ref.lengthAndScope = sizeof ref;
  ref.prompt = prompt;
  ref.help = help;
  return Opcode(std::make_shared<IfrBytes>(ToBytes(BytesOf(ref))), 0);
}

void BindCompiledEntry(PageRecord& root, const FormSetRecord& formSet, size_t refOffset) {
  const auto header = FormSetOpcode(formSet.package).as<efi::IfrFormSet>();
  for (size_t i = 0; i < root.controls.size(); ++i) {
    ControlRecord& control = *root.controls[i];
    control.shown = false;
    const bool isEntry = gSetupDataBlob.pages[kRootPage].controls[i].questionOffset == refOffset;
    if (isEntry) control.question = MakeRef(header.title, header.help);
    if (isEntry || control.type == ControlType::kNone) control.formSet = formSet.handle;
  }
}

}  // namespace

void StartRootPage() {
  gPageList = {std::make_shared<PageRecord>()};
  gTopLevelRefCount = 0;
  if (gSetupDataBlob.pages.empty()) return;

  PageRecord& root = *gPageList[kRootPage];
  static_cast<PageHeader&>(root) = gSetupDataBlob.pages[kRootPage].header;
  for (const CompiledControl& control : gSetupDataBlob.pages[kRootPage].controls) {
    root.controls.push_back(std::make_shared<ControlRecord>(control.record));
  }
  size_t refOffset = kFirstRefOffset;
  for (const CompiledPage& page : std::span(gSetupDataBlob.pages).subspan(1)) {
    if (page.header.parent != kRootPage) continue;
    ++gTopLevelRefCount;
    if (const FormSetRecord* formSet = FindFormSetOf(page)) {
      BindCompiledEntry(root, *formSet, refOffset);
      refOffset += sizeof(efi::IfrRef);
    }
  }
}

void AddTopLevelEntry(const PageHeader& page, const Opcode& ref) {
  auto& controls = gPageList[kRootPage]->controls;
  const size_t spacers = gTopLevelRefCount++ == kEntriesBeforeWideGap ? 2 : 1;
  controls.insert(controls.end(), spacers, std::make_shared<ControlRecord>(gSetupDataBlob.spacer));

  ControlRecord& entry = *controls.emplace_back(std::make_shared<ControlRecord>());
  entry.formSet = page.formSet;
  entry.type = ControlType::kGoto;
  entry.targetPage = page.number;
  entry.shown = true;
  entry.question = ref;
}

bool IsTabPage(const PageHeader& page) {
  return page.pageGroup < gPageGroupList.size() && gPageGroupList[page.pageGroup].guid == kTabsFormSet &&
         std::count(std::begin(kFormReparentTable), std::end(kFormReparentTable), page.formId) != 0;
}

void AddTabEntry(const PageHeader& page) {
  if (IsTabPage(page)) AddTopLevelEntry(page, MakeRef(page.titleId, 0));
}

}  // namespace zentor
