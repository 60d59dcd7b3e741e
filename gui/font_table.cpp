#include "gui/font_table.h"

#include <SkGraphics.h>
#include <SkStream.h>
#include <SkTypeface.h>

#include <vector>

#include "efi/library_guard.h"
#include "efi/protocols/firmware_volume.h"
#include "gui/files/vfs.h"

namespace zentor {
namespace {

struct FontTableEntry {
  efi::Guid guid;
  sk_sp<SkTypeface> typeface;
};

// The first row is the default font. Never destroyed: the drawing library is not there to the very end.
std::vector<FontTableEntry>& FontTable() {
  static auto& table = *new std::vector<FontTableEntry>;
  return table;
}

void AddFont(const efi::Guid& guid, const efi::Bytes& file) {
  if (file.empty()) return;
  const efi::LibraryGuard guard;
  // The stream has its own copy, as the library's caches may keep a typeface beyond the table's life.
  sk_sp<SkTypeface> typeface(
      SkTypeface::CreateFromStream(new SkMemoryStream(file.data(), file.size(), true)));
  if (typeface) FontTable().push_back({guid, std::move(typeface)});
}

}  // namespace

void LoadFontFiles() {
  FreeFontFiles();
  for (const efi::Guid& guid : {kDefaultFontGuid, kMonospaceFontGuid, kWesternFontGuid}) {
    efi::Bytes file;
    IgnoreError(efi::ReadRawSection(guid, file));
    AddFont(guid, file);
    if (FontTable().empty()) AddFont(guid, VfsReadFile(kBuiltInFontName));
  }
}

void FreeFontFiles() {
  const efi::LibraryGuard guard;
  FontTable().clear();
  SkGraphics::PurgeFontCache();
}

SkTypeface* FindTypeface(const std::optional<efi::Guid>& fontId) {
  for (const FontTableEntry& font : FontTable()) {
    if (font.guid == fontId) return font.typeface.get();
  }
  return FontTable().empty() ? nullptr : FontTable().front().typeface.get();
}

}  // namespace zentor
