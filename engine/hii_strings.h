// The HII protocols, and the services on top of them that write, measure and draw strings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "efi/protocols/graphics_output.h"
#include "efi/protocols/hii.h"
#include "include/string_lookup.h"

namespace zentor {

extern efi::HiiFont* gHiiFont;
extern efi::HiiDatabase* gHiiDatabase;
extern efi::HiiString* gHiiString;
extern efi::HiiConfigRouting* gHiiConfigRouting;

// The program's own package list.
extern efi::HiiHandle gEngineHiiHandle;

// The language that strings are read in, such as "en-US". Filled from "PlatformLang" on first use; the
// front end sets it when the user picks another.
extern std::string gPlatformLangCache;
const std::string& CurrentLanguage();

efi::Status LocateHiiProtocols();

// Replaces string `id`, or adds a new one for id 0, in the package's best match for `language`.
// Both return the string's id, or kNoHiiString.
uint16_t SetHiiString(efi::HiiHandle handle, uint16_t id, std::string_view language,
                      std::u16string_view text);
// The same, matched among `supported`: the package's languages, which the database is slow to list.
uint16_t SetHiiStringAmong(std::string_view supported, efi::HiiHandle handle, uint16_t id,
                           std::string_view language, std::u16string_view text);
uint16_t AddHiiStringAllLanguages(efi::HiiHandle handle, std::u16string_view text);

// The width in the HII font, in units of which kDisplayWidthPerColumn make a text column.
inline constexpr size_t kDisplayWidthPerColumn = 19;
size_t GetTextDisplayWidth(std::u16string_view text);
inline size_t GetTextColumns(std::u16string_view text) {
  return GetTextDisplayWidth(text) / kDisplayWidthPerColumn;
}
void FreeGlyphWidthCache();

struct TextImage {
  size_t width = 0;
  size_t height = 0;
  std::vector<efi::BltPixel> pixels;
};
efi::Status RenderHiiStringImage(std::u16string_view text, efi::BltPixel foreground, efi::BltPixel background,
                                 TextImage& image);

// ESC [ first ; second ; last m. A field that is not there is unset, one left empty is kEmptyField.
struct ColorEscape {
  static constexpr uint8_t kEmptyField = 255;

  size_t end = 0;  // The position of the 'm'.
  std::optional<uint8_t> first, second, last;
};
std::optional<ColorEscape> ParseColorEscape(std::u16string_view text);

}  // namespace zentor
