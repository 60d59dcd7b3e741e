#include "engine/hii_strings.h"

#include <algorithm>
#include <utility>

#include "base/bytes.h"
#include "base/calendar.h"
#include "base/text.h"
#include "data/string_ids.h"
#include "efi/handles.h"
#include "efi/pool.h"
#include "engine/hii_languages.h"

namespace zentor {

efi::HiiFont* gHiiFont = nullptr;
efi::HiiDatabase* gHiiDatabase = nullptr;
efi::HiiString* gHiiString = nullptr;
efi::HiiConfigRouting* gHiiConfigRouting = nullptr;
efi::HiiHandle gEngineHiiHandle = nullptr;
std::string gPlatformLangCache;

namespace {

constexpr std::string_view kEnglish = "en-US";
constexpr size_t kGlyphsPerCache = 0x10000;
constexpr size_t kPixelsPerColumn = 8;
constexpr uint32_t kRenderWrapped = 0x2;

// In pixels, by character; 0 for one that has not been measured.
std::vector<uint8_t> gGlyphWidthCache;

// UEFI's EFI_FONT_DISPLAY_INFO, asking for the system font in the given colours.
struct FontDisplayInfo {
  efi::BltPixel foreground;
  efi::BltPixel background;
  uint32_t mask = 0x7;  // The system's font, size and style.
  uint32_t style = 0;
  uint16_t size = 0;
  char16_t name[1] = {};
};

// An image that the font protocol allocated.
struct FontImage {
  FontImage() = default;
  FontImage(const FontImage&) = delete;
  ~FontImage() {
    if (!image) return;
    const efi::PoolPtr<efi::BltPixel> bitmap(image->bitmap);
    const efi::PoolPtr<efi::HiiImageOutput> header(image);
  }

  efi::HiiImageOutput* image = nullptr;
};

efi::HiiHandle ResolveHandle(efi::HiiHandle handle) {
  return handle == kOwnHiiHandle ? gEngineHiiHandle : handle;
}

std::optional<uint8_t> GlyphWidth(char16_t character) {
  if (gGlyphWidthCache[character] != 0) return gGlyphWidthCache[character];
  FontImage glyph;
  const Status status = gHiiFont->GetGlyph(gHiiFont, character, nullptr, &glyph.image, nullptr);
  if (status == EFI_WARN_UNKNOWN_GLYPH && character != u' ') return GlyphWidth(u' ');
  if (Failed(status) || !glyph.image) return std::nullopt;
  return gGlyphWidthCache[character] = static_cast<uint8_t>(glyph.image->width);
}

Status MeasureLine(const std::u16string& text, const FontDisplayInfo& display, TextImage& size) {
  FontImage trial;
  efi::PoolPtr<efi::HiiRowInfo> rows;
  size_t rowCount = 0;
  const Status status = gHiiFont->StringToImage(gHiiFont, kRenderWrapped, text.c_str(), &display,
                                                &trial.image, 0, 0, efi::Receive(rows), &rowCount, nullptr);
  if (Failed(status)) return status;
  if (!rows || rowCount == 0) return EFI_NOT_FOUND;
  size.width = rows->lineWidth;
  size.height = rows->lineHeight;
  return EFI_SUCCESS;
}

}  // namespace

Status LocateHiiProtocols() {
  if (!gHiiFont) gHiiFont = efi::Locate<efi::HiiFont>();
  if (!gHiiDatabase) gHiiDatabase = efi::Locate<efi::HiiDatabase>();
  if (!gHiiString) gHiiString = efi::Locate<efi::HiiString>();
  if (!gHiiConfigRouting) gHiiConfigRouting = efi::Locate<efi::HiiConfigRouting>();
  return gHiiFont && gHiiDatabase && gHiiString && gHiiConfigRouting ? EFI_SUCCESS : EFI_NOT_FOUND;
}

const std::string& CurrentLanguage() {
  if (gPlatformLangCache.empty()) gPlatformLangCache = GetPlatformLanguage(true);
  return gPlatformLangCache;
}

std::optional<std::u16string> FindHiiString(efi::HiiHandle handle, uint16_t id, std::string_view language) {
  if (Failed(LocateHiiProtocols())) return std::nullopt;
  if (language.empty()) language = CurrentLanguage();
  // A string that was added in English alone reads as missing or as empty in the other languages.
  std::optional<std::u16string> found;
  for (std::string_view choice : {language, kEnglish}) {
    std::u16string text;
    if (!Failed(GetStringForLanguage(ResolveHandle(handle), id, choice, text))) found = std::move(text);
    if (found && !found->empty()) break;
  }
  return found;
}

std::u16string GetHiiString(efi::HiiHandle handle, uint16_t id, std::string_view language) {
  return FindHiiString(handle, id, language).value_or(u"");
}

std::u16string GetHiiString(StringId id) { return GetHiiString(kOwnHiiHandle, static_cast<uint16_t>(id)); }

std::u16string GetWeekdayName(const efi::Time& date) {
  return GetHiiString(static_cast<StringId>(static_cast<unsigned>(StringId::kSunday) + GetDayOfWeek(date)));
}

uint16_t SetHiiString(efi::HiiHandle handle, uint16_t id, std::string_view language,
                      std::u16string_view text) {
  if (Failed(LocateHiiProtocols())) return kNoHiiString;
  handle = ResolveHandle(handle);
  return SetHiiStringAmong(GetSupportedLanguages(handle), handle, id, language, text);
}

uint16_t SetHiiStringAmong(std::string_view supported, efi::HiiHandle handle, uint16_t id,
                           std::string_view language, std::u16string_view text) {
  if (Failed(LocateHiiProtocols())) return kNoHiiString;
  handle = ResolveHandle(handle);
  const auto best = MatchSupportedLanguage(supported, {language});
  if (!best) return kNoHiiString;

  std::u16string terminated(text);
  const Status status =
      id ? gHiiString->SetString(gHiiString, handle, id, best->c_str(), terminated.c_str(), nullptr)
         : gHiiString->NewString(gHiiString, handle, &id, best->c_str(), nullptr, terminated.c_str(),
                                 nullptr);
  Wipe(terminated);  // Passwords reach their drivers as strings.
  return Failed(status) ? kNoHiiString : id;
}

// Going by the package's own languages covers whichever of them a lookup falls back to.
uint16_t AddHiiStringAllLanguages(efi::HiiHandle handle, std::u16string_view text) {
  if (Failed(LocateHiiProtocols())) return kNoHiiString;
  const std::string supported = GetSupportedLanguages(ResolveHandle(handle));
  uint16_t id = 0;
  for (std::string_view language : Split(supported, ';')) {
    const uint16_t result = SetHiiStringAmong(supported, handle, id, language, text);
    if (id == 0 && result != kNoHiiString) id = result;
  }
  return id ? id : kNoHiiString;
}

size_t GetTextDisplayWidth(std::u16string_view text) {
  if (Failed(LocateHiiProtocols())) return 0;
  gGlyphWidthCache.resize(kGlyphsPerCache);
  size_t pixels = 0;
  for (char16_t character : text) {
    const auto width = GlyphWidth(character);
    if (!width) break;
    pixels += *width;
  }
  return pixels / kPixelsPerColumn * kDisplayWidthPerColumn;
}

void FreeGlyphWidthCache() { gGlyphWidthCache = std::vector<uint8_t>(); }

Status RenderHiiStringImage(std::u16string_view text, efi::BltPixel foreground, efi::BltPixel background,
                            TextImage& image) {
  if (const Status status = LocateHiiProtocols(); Failed(status)) return status;
  const std::u16string terminated(text);
  const FontDisplayInfo display{.foreground = foreground, .background = background};
  if (const Status status = MeasureLine(terminated, display, image); Failed(status)) return status;
  if (!efi::TryResize(image.pixels, image.width * image.height)) return EFI_OUT_OF_RESOURCES;

  std::fill(image.pixels.begin(), image.pixels.end(), background);
  efi::HiiImageOutput output{
      static_cast<uint16_t>(image.width), static_cast<uint16_t>(image.height), {image.pixels.data()}};
  efi::HiiImageOutput* target = &output;
  return gHiiFont->StringToImage(gHiiFont, kRenderWrapped, terminated.c_str(), &display, &target, 0, 0,
                                 nullptr, nullptr, nullptr);
}

std::optional<ColorEscape> ParseColorEscape(std::u16string_view text) {
  constexpr std::u16string_view kIntroducer = u"\x1b[";
  constexpr size_t kMaxParameterLength = 8;
  if (!text.starts_with(kIntroducer)) return std::nullopt;
  const std::u16string_view rest = text.substr(kIntroducer.size(), kMaxParameterLength + 1);
  const size_t length = rest.find(u'm');
  if (length == std::u16string_view::npos) return std::nullopt;

  std::vector<uint8_t> fields;
  for (std::u16string_view field : Split(rest.substr(0, length), u';')) {
    fields.push_back(static_cast<uint8_t>(ParseUnsigned(field).value_or(ColorEscape::kEmptyField)));
  }
  ColorEscape escape;
  escape.end = kIntroducer.size() + length;
  if (!fields.empty()) escape.last = fields.back();
  if (fields.size() > 1) escape.first = fields[0];
  if (fields.size() > 2) escape.second = fields[1];
  return escape;
}

}  // namespace zentor
