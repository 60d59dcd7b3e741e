#include "board/languages.h"

#include <algorithm>

#include "board/ifr_builder.h"
#include "efi/handles.h"
#include "efi/protocols/hii.h"

namespace board {
namespace {

template <size_t kLanguageCount>
struct Row {
  std::u16string_view english;
  const char16_t* translations[kLanguageCount];
};

// Gives kLanguages; kRows, sorted by their English text; and the package list kConsoleGlyphs.
#include "data/board_languages.inc"

auto FindRow(std::u16string_view english) {
  const auto* row = std::lower_bound(
      std::begin(kRows), std::end(kRows), english,
      [](const auto& candidate, std::u16string_view text) { return candidate.english < text; });
  return row != std::end(kRows) && row->english == english ? row : nullptr;
}

}  // namespace

void AddTranslations(IfrBuilder& forms) {
  for (size_t language = 0; language < std::size(kLanguages); ++language) {
    forms.AddLanguage(kLanguages[language], [language](const std::u16string& english) -> std::u16string {
      const auto* row = FindRow(english);
      return row ? row->translations[language] : english;
    });
  }
}

bool HasTranslations(const std::u16string& english) { return FindRow(english) != nullptr; }

void InstallConsoleGlyphs() {
  auto* database = efi::Locate<efi::HiiDatabase>();
  efi::HiiHandle handle = nullptr;
  if (database)
    IgnoreError(database->NewPackageList(
        database, reinterpret_cast<const efi::HiiPackageList*>(kConsoleGlyphs), nullptr, &handle));
}

}  // namespace board
