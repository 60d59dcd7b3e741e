// The TrueType fonts of a setup visit. They are files of the firmware volumes; the font that is built
// into the program stands in when the default one is missing.
#pragma once

#include <optional>

#include "efi/types.h"

class SkTypeface;

namespace zentor {

// Only the default font is sure to have the characters of all languages; texts in the others borrow from it.
inline constexpr efi::Guid kDefaultFontGuid = "10131007-9EDD-469F-A07A-6D875C1FF85F"_guid;
inline constexpr efi::Guid kMonospaceFontGuid = "F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1"_guid;  // no CJK
inline constexpr efi::Guid kWesternFontGuid = "5C617E2E-B148-41C2-A6BA-886BC6A09420"_guid;    // no CJK

// Before any widget is built, since widgets measure their texts.
void LoadFontFiles();
// Also purges the drawing library's glyph cache.
void FreeFontFiles();

// The default font for no id or one that is not in the table.
SkTypeface* FindTypeface(const std::optional<efi::Guid>& fontId);

}  // namespace zentor
