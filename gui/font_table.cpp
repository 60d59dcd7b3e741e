#include "gui/font_table.h"

#include <SkData.h>
#include <SkGraphics.h>
#include <SkStream.h>
#include <SkTypeface.h>

#include <utility>
#include <vector>

#include "base/firmware_file_system.h"
#include "efi/library_guard.h"
#include "efi/protocols/firmware_volume.h"
#include "gui/files/vfs.h"

namespace zentor {
namespace {

struct FontTableEntry {
  efi::Guid guid;
  sk_sp<SkTypeface> typeface;
};

std::vector<FontTableEntry> gFontTable;  // the first row is the default font

void AddFont(const efi::Guid& guid, const sk_sp<SkData>& data) {
  sk_sp<SkTypeface> typeface(SkTypeface::CreateFromStream(new SkMemoryStream(data)));
  if (typeface) gFontTable.push_back({guid, std::move(typeface)});
}

// The bytes go with the typeface, which the library's caches may keep beyond the table's life.
void AddFont(const efi::Guid& guid, efi::Bytes file) {
  if (file.empty()) return;
  const efi::LibraryGuard guard;
  auto* owned = new efi::Bytes(std::move(file));
  AddFont(guid, SkData::MakeWithProc(
                    owned->data(), owned->size(),
                    [](const void*, void* bytes) { delete static_cast<efi::Bytes*>(bytes); }, owned));
}

// The built-in font is several megabytes, which are not copied out of the firmware's buffer.
void AddFont(const efi::Guid& guid, efi::PoolSection file) {
  if (file.size == 0) return;
  const efi::LibraryGuard guard;
  auto* owned = new efi::PoolSection(std::move(file));
  AddFont(guid, SkData::MakeWithProc(
                    owned->bytes.get(), owned->size,
                    [](const void*, void* section) {
                      const efi::LibraryGuardPause pause;  // the pool may unmask interrupts
                      delete static_cast<efi::PoolSection*>(section);
                    },
                    owned));
}

// Where the volume lies in memory, the typeface reads the file there, and the volume outlives it.
bool AddFontInPlace(const efi::Guid& guid) {
  const std::optional<ByteSpan> file = FindRawSectionInPlace(guid);
  if (!file || file->empty()) return false;
  const efi::LibraryGuard guard;
  const size_t count = gFontTable.size();
  AddFont(guid, SkData::MakeWithoutCopy(file->data(), file->size()));
  return gFontTable.size() > count;
}

}  // namespace

void LoadFontFiles() {
  FreeFontFiles();
  for (const efi::Guid& guid : {kDefaultFontGuid, kWesternFontGuid, kMonospaceFontGuid}) {
    if (AddFontInPlace(guid)) continue;
    efi::PoolSection file;
    IgnoreError(efi::ReadRawSection(guid, file));
    AddFont(guid, std::move(file));
    if (gFontTable.empty()) AddFont(guid, VfsReadFile(kBuiltInFontName));
  }
}

void FreeFontFiles() {
  const efi::LibraryGuard guard;
  gFontTable.clear();
  SkGraphics::PurgeFontCache();
}

SkTypeface* FindTypeface(const std::optional<efi::Guid>& fontId) {
  for (const FontTableEntry& font : gFontTable) {
    if (font.guid == fontId) return font.typeface.get();
  }
  return gFontTable.empty() ? nullptr : gFontTable.front().typeface.get();
}

}  // namespace zentor
