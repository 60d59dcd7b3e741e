#include "engine/ifr/forms_package.h"

#include <utility>

#include "base/byte_reader.h"
#include "efi/pool.h"
#include "engine/hii_strings.h"
#include "engine/ifr/form_page_map.h"

namespace zentor {
namespace {

using efi::IfrOp;

constexpr size_t kMaxPackageListSize = 16 << 20;
constexpr size_t kMaxScopeDepth = 64;

Bytes ExportPackageList(efi::HiiHandle handle) {
  // Some databases refuse to tell the size without a buffer.
  Bytes list(sizeof(efi::HiiPackageList));
  size_t size = list.size();
  const auto exportList = [&] {
    return gHiiDatabase->ExportPackageLists(gHiiDatabase, handle, &size, list.data());
  };
  if (exportList() != EFI_BUFFER_TOO_SMALL || size > kMaxPackageListSize) return {};
  if (!efi::TryResize(list, size) || Failed(exportList())) return {};
  return list;
}

ByteSpan FindFormsPackage(ByteSpan list) {
  ByteReader in(list);
  in.Skip(sizeof(efi::HiiPackageList));
  while (true) {
    const auto header = ByteReader(in).Read<efi::HiiPackageHeader>();
    const ByteSpan package = in.Bytes(header.length);
    if (package.size() < sizeof header || header.type == efi::HiiPackageType::kEnd) return {};
    if (header.type == efi::HiiPackageType::kForms) return package;
  }
}

bool IsWellFormed(const Opcode& formSet) {
  if (!formSet.is(IfrOp::kFormSet) || !formSet.opensScope() || !formSet.scopeEnd()) return false;
  size_t depth = 0;
  for (const Opcode& op : formSet.descendants()) {
    if (op.is(IfrOp::kEnd)) --depth;
    if (op.opensScope() && ++depth > kMaxScopeDepth) return false;
  }
  return true;
}

}  // namespace

std::vector<efi::HiiHandle> ListPackageListHandles() {
  std::vector<efi::HiiHandle> handles;
  size_t size = 0;
  const auto list = [&] {
    return gHiiDatabase->ListPackageLists(gHiiDatabase, efi::HiiPackageType::kAll, nullptr, &size,
                                          handles.data());
  };
  if (list() != EFI_BUFFER_TOO_SMALL) return {};
  handles.resize(size / sizeof(efi::HiiHandle));
  if (Failed(list())) return {};
  return handles;
}

IfrBytesRef GetFormsPackage(efi::HiiHandle handle) {
  if (!handle) return nullptr;  // The database would export all its lists.
  auto package = std::make_shared<IfrBytes>(ToBytes(FindFormsPackage(ExportPackageList(handle))));
  return IsWellFormed(FormSetOpcode(package)) ? package : nullptr;
}

Opcode FormSetOpcode(const IfrBytesRef& package) { return Opcode(package, sizeof(efi::HiiPackageHeader)); }

void ApplyClassExtension(const Opcode& op, PageGroupEntry& identity) {
  if (!op.is(IfrOp::kGuid)) return;
  const auto fields = op.as<efi::IfrGuidExtension>();
  if (fields.extension == efi::IfrExtension::kClass) identity.formClass = fields.value;
  if (fields.extension == efi::IfrExtension::kSubclass) identity.subclass = fields.value;
}

FormSetRecord DescribeFormSet(efi::HiiHandle handle, IfrBytesRef package) {
  PageGroupEntry identity;
  for (const Opcode& op : FormSetOpcode(package).descendants()) {
    ApplyClassExtension(op, identity);
    if (op.is(IfrOp::kGuid) && op.as<efi::IfrGuidExtension>().extension == efi::IfrExtension::kSubclass)
      break;
  }
  return {std::move(package), handle, identity.formClass, identity.subclass};
}

bool OffersFormSet(efi::HiiHandle handle, const Guid* formSet) {
  const IfrBytesRef package = GetFormsPackage(handle);
  if (!package) return false;
  const Opcode root = FormSetOpcode(package);
  const auto header = root.as<efi::IfrFormSet>();
  if (formSet && header.guid.value() == *formSet) return true;
  const Guid wanted = formSet ? *formSet : efi::kPlatformSetupClassGuid;
  ByteReader classes(root.tail<efi::IfrFormSet>());
  for (uint8_t count = 0; count < header.classCount; ++count) {
    const auto guid = classes.Read<Guid>();
    if (classes.ok() && guid == wanted) return true;
  }
  return false;
}

std::optional<uint16_t> FirstFormId(efi::HiiHandle handle) {
  const IfrBytesRef package = GetFormsPackage(handle);
  if (!package) return std::nullopt;
  for (const Opcode& op : FormSetOpcode(package).descendants()) {
    if (IsForm(op)) return op.as<efi::IfrForm>().formId;
  }
  return std::nullopt;
}

PageGroupEntry IdentityOf(const FormSetRecord& formSet) {
  return {FormSetOpcode(formSet.package).as<efi::IfrFormSet>().guid.value(), formSet.formClass,
          formSet.subclass};
}

}  // namespace zentor
