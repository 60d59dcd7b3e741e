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

}  // namespace

std::u16string Translate(const std::u16string& english, std::string_view language) {
  const auto* column = std::find(std::begin(kLanguages), std::end(kLanguages), language);
  const auto* row = std::partition_point(std::begin(kRows), std::end(kRows),
                                         [&](const auto& candidate) { return candidate.english < english; });
  if (column == std::end(kLanguages) || row == std::end(kRows) || row->english != english) return english;
  return row->translations[column - kLanguages];
}

void AddTranslations(IfrBuilder& forms) {
  for (const char* language : kLanguages) {
    forms.AddLanguage(language,
                      [language](const std::u16string& english) { return Translate(english, language); });
  }
}

void InstallConsoleGlyphs() {
  auto* database = efi::Locate<efi::HiiDatabase>();
  efi::HiiHandle handle = nullptr;
  if (database)
    IgnoreError(database->NewPackageList(
        database, reinterpret_cast<const efi::HiiPackageList*>(kConsoleGlyphs), nullptr, &handle));
}

}  // namespace board
