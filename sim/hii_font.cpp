#include "base/text.h"
#include "efi/handles.h"
#include "efi/pool.h"
#include "efi/protocols/hii.h"
#include "sim/hii.h"

namespace sim {
namespace {

using efi::Status;

constexpr uint16_t kNarrowGlyphWidth = 8;
constexpr uint16_t kGlyphHeight = 19;
constexpr uint16_t kInkTop = 4;
constexpr uint16_t kBaseline = 15;
constexpr char16_t kFirstWideCharacter = 0x2E80;

// How the caller's display information begins.
struct Colors {
  efi::BltPixel foreground;
  efi::BltPixel background;
};

size_t GlyphWidth(char16_t c) { return c >= kFirstWideCharacter ? 2 * kNarrowGlyphWidth : kNarrowGlyphWidth; }

size_t TextWidth(std::u16string_view text) {
  size_t width = 0;
  for (const char16_t c : text) width += GlyphWidth(c);
  return width;
}

template <typename T>
T* Allocate(size_t count = 1) {
  return reinterpret_cast<T*>(efi::AllocateZeroed(count * sizeof(T)).release());
}

efi::HiiImageOutput* NewImage(size_t width) {
  auto* image = Allocate<efi::HiiImageOutput>();
  image->width = static_cast<uint16_t>(width);
  image->height = kGlyphHeight;
  image->bitmap = Allocate<efi::BltPixel>(std::max<size_t>(width, 1) * kGlyphHeight);
  return image;
}

void Draw(std::u16string_view text, const void* displayInfo, efi::HiiImageOutput& image, size_t left,
          size_t top) {
  const Colors colors =
      displayInfo ? *static_cast<const Colors*>(displayInfo) : Colors{{0xFF, 0xFF, 0xFF, 0}, {}};
  for (const char16_t c : text) {
    for (size_t y = 0; y < kGlyphHeight && top + y < image.height; ++y) {
      for (size_t x = 0; x < GlyphWidth(c) && left + x < image.width; ++x) {
        const bool ink = c != u' ' && x > 0 && y >= kInkTop && y < kBaseline;
        image.bitmap[(top + y) * image.width + left + x] = ink ? colors.foreground : colors.background;
      }
    }
    left += GlyphWidth(c);
  }
}

// Draws one row, into a bitmap.
Status EFIAPI StringToImage(efi::HiiFont*, uint32_t, const char16_t* text, const void* displayInfo,
                            efi::HiiImageOutput** image, size_t x, size_t y, efi::HiiRowInfo** rows,
                            size_t* rowCount, size_t*) {
  if (!text || !image) return EFI_INVALID_PARAMETER;
  const std::u16string_view line = text;
  if (!*image) *image = NewImage(x + TextWidth(line));
  Draw(line, displayInfo, **image, x, y);
  if (rows) {
    *rows = Allocate<efi::HiiRowInfo>();
    **rows = {0, line.empty() ? 0 : line.size() - 1, kGlyphHeight, TextWidth(line), kGlyphHeight - kBaseline};
  }
  if (rowCount) *rowCount = 1;
  return EFI_SUCCESS;
}

Status EFIAPI GetGlyph(efi::HiiFont*, char16_t character, const void* displayInfo,
                       efi::HiiImageOutput** image, size_t* baseline) {
  if (!image || *image) return EFI_INVALID_PARAMETER;
  if (character < u' ') return EFI_WARN_UNKNOWN_GLYPH;
  *image = NewImage(GlyphWidth(character));
  Draw({&character, 1}, displayInfo, **image, 0, 0);
  if (baseline) *baseline = kGlyphHeight - kBaseline;
  return EFI_SUCCESS;
}

}  // namespace

void InstallHiiFont() {
  static efi::HiiFont font{StringToImage, nullptr, GetGlyph, nullptr};
  IgnoreError(efi::Install(font));
}

}  // namespace sim
