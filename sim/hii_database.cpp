#include <algorithm>
#include <cstring>
#include <list>
#include <map>
#include <utility>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/text.h"
#include "efi/handles.h"
#include "efi/protocols/hii.h"
#include "sim/hii.h"

namespace sim {
namespace {

using efi::HiiHandle;
using efi::HiiNotifyType;
using efi::HiiPackageType;
using efi::Status;
using zentor::ByteReader;

enum class StringBlock : uint8_t { kEnd = 0x00, kText = 0x14, kSkipMany = 0x21, kSkipFew = 0x22 };
constexpr size_t kLanguageWindowSize = 32;
constexpr uint16_t kLastStringId = 0xFFFF;

struct Package {
  HiiPackageType type;
  efi::Bytes bytes;
};

struct Language {
  std::string code;
  std::map<uint16_t, std::u16string> strings;
};

struct PackageList {
  HiiHandle handle() { return value ? value : reinterpret_cast<HiiHandle>(this); }

  HiiHandle value = nullptr;  // Set when the list took over the handle of one removed before.

  efi::Guid guid{};
  efi::Handle driver = nullptr;
  std::vector<Package> packages;
  std::vector<Language> languages;
  uint16_t lastStringId = 0;
};

struct Listener {
  HiiPackageType type;
  HiiNotifyType notifyType;
  efi::HiiDatabase::Notify notify;
};

std::list<PackageList> gLists;
std::list<Listener> gListeners;
bool gReuseHandles = false;
HiiHandle gRemovedHandle = nullptr;

PackageList* FindList(HiiHandle handle) {
  for (PackageList& list : gLists) {
    if (list.handle() == handle) return &list;
  }
  return nullptr;
}

Language* FindLanguage(PackageList& list, std::string_view code) {
  for (Language& language : list.languages) {
    if (language.code == code) return &language;
  }
  return nullptr;
}

void Announce(PackageList& list, const Package& package, HiiNotifyType notifyType) {
  for (const Listener& listener : std::list(gListeners)) {
    if (listener.type != package.type || listener.notifyType != notifyType) continue;
    const auto* header = reinterpret_cast<const efi::HiiPackageHeader*>(package.bytes.data());
    IgnoreError(listener.notify(package.type, nullptr, header, list.handle(), notifyType));
  }
}

void AddStrings(PackageList& list, efi::ByteSpan package) {
  ByteReader in(package);
  const uint32_t blocksOffset = in.Skip(sizeof(efi::HiiPackageHeader) + sizeof(uint32_t)).U32();
  Language& language = list.languages.emplace_back();
  language.code = in.Skip(kLanguageWindowSize + sizeof(uint16_t)).Asciiz();
  in.Seek(blocksOffset);
  for (uint16_t id = 0; in.ok(); list.lastStringId = std::max(list.lastStringId, id)) {
    switch (in.Read<StringBlock>()) {
      case StringBlock::kText: language.strings[++id] = in.Utf16z(); break;
      case StringBlock::kSkipMany: id += in.U16(); break;
      case StringBlock::kSkipFew: id += in.U8(); break;
      default: return;
    }
  }
}

std::vector<Package> SplitPackages(const efi::HiiPackageList& list) {
  ByteReader in(zentor::BytesAt(&list, list.length));
  in.Skip(sizeof list);
  std::vector<Package> packages;
  while (true) {
    const auto header = ByteReader(in).Read<efi::HiiPackageHeader>();
    const efi::ByteSpan bytes = in.Bytes(header.length);
    if (bytes.size() < sizeof header || header.type == HiiPackageType::kEnd) return packages;
    packages.push_back({header.type, zentor::ToBytes(bytes)});
  }
}

void AddPackages(PackageList& list, const std::vector<Package>& packages, HiiNotifyType notifyType) {
  for (const Package& package : packages) {
    list.packages.push_back(package);
    if (package.type == HiiPackageType::kStrings) AddStrings(list, package.bytes);
    Announce(list, package, notifyType);
  }
}

// As in firmware, listeners hear of a removal while the package is still there.
void RemovePackages(PackageList& list, HiiPackageType type) {
  const auto matches = [type](const Package& p) { return type == HiiPackageType::kAll || p.type == type; };
  for (const Package& package : list.packages) {
    if (matches(package)) Announce(list, package, HiiNotifyType::kRemovePack);
  }
  std::erase_if(list.packages, matches);
  if (type == HiiPackageType::kStrings) list.languages.clear();
}

Status CopyOut(efi::ByteSpan bytes, void* buffer, size_t* size) {
  if (!size || (*size != 0 && !buffer)) return EFI_INVALID_PARAMETER;
  if (std::exchange(*size, bytes.size()) < bytes.size()) return EFI_BUFFER_TOO_SMALL;
  std::memcpy(buffer, bytes.data(), bytes.size());
  return EFI_SUCCESS;
}

Status EFIAPI NewPackageList(efi::HiiDatabase*, const efi::HiiPackageList* source, efi::Handle driver,
                             HiiHandle* handle) {
  if (!source || !handle) return EFI_INVALID_PARAMETER;
  PackageList& list = gLists.emplace_back();
  if (gReuseHandles && !FindList(gRemovedHandle)) list.value = std::exchange(gRemovedHandle, nullptr);
  list.guid = source->guid;
  list.driver = driver;
  *handle = list.handle();
  AddPackages(list, SplitPackages(*source), HiiNotifyType::kNewPack);
  return EFI_SUCCESS;
}

Status EFIAPI RemovePackageList(efi::HiiDatabase*, HiiHandle handle) {
  PackageList* list = FindList(handle);
  if (!list) return EFI_NOT_FOUND;
  RemovePackages(*list, HiiPackageType::kAll);
  gRemovedHandle = handle;
  gLists.remove_if([list](const PackageList& other) { return &other == list; });
  return EFI_SUCCESS;
}

Status EFIAPI UpdatePackageList(efi::HiiDatabase*, HiiHandle handle, const efi::HiiPackageList* source) {
  if (!source) return EFI_INVALID_PARAMETER;
  PackageList* list = FindList(handle);
  if (!list) return EFI_NOT_FOUND;
  const std::vector<Package> packages = SplitPackages(*source);
  for (const Package& package : packages) RemovePackages(*list, package.type);
  AddPackages(*list, packages, HiiNotifyType::kAddPack);
  return EFI_SUCCESS;
}

Status EFIAPI ListPackageLists(efi::HiiDatabase*, HiiPackageType type, const efi::Guid*, size_t* size,
                               HiiHandle* handles) {
  std::vector<HiiHandle> found;
  for (PackageList& list : gLists) {
    const bool hasType = std::any_of(list.packages.begin(), list.packages.end(),
                                     [type](const Package& package) { return package.type == type; });
    if (hasType || type == HiiPackageType::kAll) found.push_back(list.handle());
  }
  return found.empty() ? EFI_NOT_FOUND : CopyOut(std::as_bytes(std::span(found)), handles, size);
}

// String packages come out as they went in, without later changes.
Status EFIAPI ExportPackageLists(efi::HiiDatabase*, HiiHandle handle, size_t* size, void* buffer) {
  const PackageList* list = FindList(handle);
  if (!list) return EFI_NOT_FOUND;
  zentor::ByteWriter packages;
  for (const Package& package : list->packages) packages.Append(package.bytes);
  packages.Write(efi::HiiPackageHeader{sizeof(efi::HiiPackageHeader), HiiPackageType::kEnd});
  zentor::ByteWriter out;
  out.Write(
      efi::HiiPackageList{list->guid, static_cast<uint32_t>(sizeof(efi::HiiPackageList) + packages.size())});
  return CopyOut(out.Append(packages.bytes()).bytes(), buffer, size);
}

Status EFIAPI RegisterPackageNotify(efi::HiiDatabase*, HiiPackageType type, const efi::Guid*,
                                    efi::HiiDatabase::Notify notify, HiiNotifyType notifyType,
                                    efi::Handle* registration) {
  if (!notify || !registration) return EFI_INVALID_PARAMETER;
  *registration = reinterpret_cast<efi::Handle>(&gListeners.emplace_back(Listener{type, notifyType, notify}));
  return EFI_SUCCESS;
}

Status EFIAPI UnregisterPackageNotify(efi::HiiDatabase*, efi::Handle registration) {
  const size_t removed = gListeners.remove_if([registration](const Listener& listener) {
    return &listener == reinterpret_cast<Listener*>(registration);
  });
  return removed != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

Status EFIAPI GetPackageListHandle(efi::HiiDatabase*, HiiHandle handle, efi::Handle* driver) {
  const PackageList* list = FindList(handle);
  if (!list || !driver) return EFI_INVALID_PARAMETER;
  *driver = list->driver;
  return EFI_SUCCESS;
}

// The new id is blank in the other languages, and an unknown language is added.
Status EFIAPI NewString(efi::HiiString*, HiiHandle handle, uint16_t* id, const char* code, const char16_t*,
                        const char16_t* text, const void*) {
  if (!id || !code || !text) return EFI_INVALID_PARAMETER;
  PackageList* list = FindList(handle);
  if (!list) return EFI_NOT_FOUND;
  if (list->lastStringId == kLastStringId) return EFI_OUT_OF_RESOURCES;
  if (!FindLanguage(*list, code)) list->languages.push_back({code, {}});
  *id = ++list->lastStringId;
  for (Language& language : list->languages) language.strings[*id] = language.code == code ? text : u"";
  return EFI_SUCCESS;
}

Status EFIAPI GetString(efi::HiiString*, const char* code, HiiHandle handle, uint16_t id, char16_t* text,
                        size_t* size, void**) {
  if (!code || id == 0) return EFI_INVALID_PARAMETER;
  PackageList* list = FindList(handle);
  if (!list) return EFI_NOT_FOUND;
  if (Language* language = FindLanguage(*list, code); language && language->strings.contains(id)) {
    return CopyOut(zentor::ByteWriter().Utf16z(language->strings[id]).bytes(), text, size);
  }
  const bool elsewhere = std::any_of(list->languages.begin(), list->languages.end(),
                                     [id](const Language& other) { return other.strings.contains(id); });
  return elsewhere ? EFI_INVALID_LANGUAGE : EFI_NOT_FOUND;
}

Status EFIAPI SetString(efi::HiiString*, HiiHandle handle, uint16_t id, const char* code,
                        const char16_t* text, const void*) {
  if (!code || !text || id == 0) return EFI_INVALID_PARAMETER;
  PackageList* list = FindList(handle);
  Language* language = list ? FindLanguage(*list, code) : nullptr;
  if (!language || id > list->lastStringId) return EFI_NOT_FOUND;
  language->strings[id] = text;
  return EFI_SUCCESS;
}

Status EFIAPI GetLanguages(efi::HiiString*, HiiHandle handle, char* codes, size_t* size) {
  const PackageList* list = FindList(handle);
  if (!list || list->languages.empty()) return EFI_NOT_FOUND;
  std::string joined;
  for (const Language& language : list->languages) joined += (joined.empty() ? "" : ";") + language.code;
  return CopyOut(zentor::ByteWriter().Asciiz(joined).bytes(), codes, size);
}

Status EFIAPI GetSecondaryLanguages(efi::HiiString*, HiiHandle, const char*, char*, size_t*) {
  return EFI_NOT_FOUND;
}

}  // namespace

void ReuseRemovedHiiHandles() { gReuseHandles = true; }

void InstallHiiDatabase() {
  static efi::HiiDatabase database{
      NewPackageList,        RemovePackageList,       UpdatePackageList, ListPackageLists, ExportPackageLists,
      RegisterPackageNotify, UnregisterPackageNotify, nullptr,           nullptr,          nullptr,
      GetPackageListHandle};
  static efi::HiiString strings{NewString, GetString, SetString, GetLanguages, GetSecondaryLanguages};
  IgnoreError(efi::Install(database));
  IgnoreError(efi::Install(strings));
}

}  // namespace sim
