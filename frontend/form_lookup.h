// The board's main form set: the forms of it that have a fixed role, and finding a form's page.
#pragma once

#include <cstdint>
#include <string>

#include "efi/types.h"
#include "engine/setup_tables.h"

namespace zentor {

inline constexpr efi::Guid kMainFormSetGuid = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;

inline constexpr uint16_t kMainFormId = 0x2711;  // its sub-forms are the tabs
inline constexpr uint16_t kFavoritesFormId = 0x2713;
inline constexpr uint16_t kStartFormId = 0x2714;
inline constexpr uint16_t kUnlistedFormId = 0x2715;
inline constexpr uint16_t kTuningFormId = 0x2719;
inline constexpr uint16_t kMonitorFormId = 0x271D;
inline constexpr uint16_t kCompactTextFormId = 0x2762;
inline constexpr uint16_t kMemoryTimingFormId = 0x28A3;

bool IsInFormSet(const PageRecord& page, const efi::Guid& formSet);
bool IsFavoritesPage(const PageRecord& page);

// Null when no present page has that form.
PageRecord* FindFormPage(uint16_t formId, const efi::Guid& formSet);
PageRecord* FindMainFormPage(uint16_t formId);

std::u16string GetPageTitle(const PageRecord& page);

}  // namespace zentor
