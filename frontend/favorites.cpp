#include "frontend/favorites.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/byte_reader.h"
#include "efi/variables.h"
#include "engine/ifr/question.h"
#include "engine/ifr/special_conditions.h"
#include "frontend/form_lookup.h"

namespace zentor {

bool gFavoritesChanged = false;

namespace {

constexpr efi::VariableName kFavoritesVariable{u"MyFav", kFrontEndVariableGuid};
constexpr efi::VariableName kAllDeletedVariable{u"CheckFavDelAll", kFrontEndVariableGuid};

// The prompt ids are strings of the board's forms.
struct DefaultFavorite {
  uint16_t promptId;
  uint16_t formId;

  bool operator==(const DefaultFavorite&) const = default;
};

constexpr DefaultFavorite kDefaultFavorites[] = {
    {0x07B7, kTuningFormId}, {0x07E5, kTuningFormId}, {0x072F, kTuningFormId}, {0x0733, kTuningFormId},
    {0x0732, kTuningFormId}, {0x0736, kTuningFormId}, {0x0739, kTuningFormId}, {0x0792, kTuningFormId},
    {0x00C3, 0x2735},        {0x01F9, 0x271A},        {0x0B46, 0x271A},        {0x0026, 0x271F},
    {0x0922, 0x271F},        {0x0024, 0x2769},        {0x06ED, 0x2769},        {0x04C2, 0x271F},
};

std::vector<MyFavoriteItem> gFavoriteItems;
std::vector<MyFavoriteItem> gFavoritesAtNextStart;
bool gFavoritesLoaded = false;
// Why the stored list could not be read; EFI_SUCCESS when it could.
efi::Status gFavoritesUnreadable = EFI_SUCCESS;
// Whether Delete All, rather than an add or Recover Default, was the last word on the list. Like the list, it
// is stored only by a save, so that leaving without one keeps both as they were.
bool gAllDeleted = false;
// What "CheckFavDelAll" holds, as far as is known; nothing when that is not known.
std::optional<bool> gAllDeletedStored;
// Whether "MyFav" exists.
bool gFavoritesStored = false;
// What gAllDeleted was when the list was last loaded or saved.
bool gAllDeletedAtNextStart = false;

efi::Status StoreAllDeleted(bool deleted) {
  if (gAllDeletedStored == deleted) return EFI_SUCCESS;
  const efi::Status status = efi::WriteValue<uint8_t>(kAllDeletedVariable, efi::kNvBs, deleted);
  gAllDeletedStored = Failed(status) ? std::nullopt : std::optional(deleted);
  return status;
}

efi::Status StoreFavorites() {
  if (!gFavoriteItems.empty()) {
    const efi::Status status =
        efi::WriteVariable(kFavoritesVariable, efi::kNvBsRt, std::as_bytes(Favorites()));
    if (Failed(status)) return status;
    gFavoritesStored = true;
    // While a list is stored the flag is not read, so it is written only to take back a Delete All that it
    // holds; if that is refused, the next save tries again.
    if (gAllDeletedStored.value_or(false) && !gAllDeleted) IgnoreError(StoreAllDeleted(false));
    return status;
  }
  // An empty variable is a deleted one, so a list emptied item by item would come back as the defaults.
  // A deletion that is not needed is not made: if it were refused, the flag alone would empty the list.
  efi::Status status = StoreAllDeleted(true);
  if (!Failed(status) && gFavoritesStored) status = efi::DeleteVariable(kFavoritesVariable);
  if (status == EFI_NOT_FOUND) status = EFI_SUCCESS;
  if (!Failed(status)) gFavoritesStored = false;
  return status;
}

bool Append(const MyFavoriteItem& item) {
  if (std::find(gFavoriteItems.begin(), gFavoriteItems.end(), item) != gFavoriteItems.end()) return false;
  gFavoriteItems.push_back(item);
  gFavoritesChanged = true;
  return true;
}

void SeedDefaultFavorites() {
  for (const auto& page : gPageList) {
    if (!page->IsPresent() || !IsInFormSet(*page, kMainFormSetGuid)) continue;
    for (const auto& control : page->controls) {
      const DefaultFavorite key{GetQuestionPromptId(control->question), page->formId};
      const bool isDefault = std::count(std::begin(kDefaultFavorites), std::end(kDefaultFavorites), key) != 0;
      if (isDefault && GetSpecialControlValue(*control) != kTemplateControl)
        Append(MyFavoriteItem::Of(*control));
    }
  }
}

}  // namespace

MyFavoriteItem MyFavoriteItem::Of(const ControlRecord& control) {
  const PageRecord* page = GetPageRecord(control.page);
  return {control.scopeOpcodeCount, control.ordinal, page ? page->formId : uint16_t{0}};
}

std::shared_ptr<ControlRecord> MyFavoriteItem::FindControl() const {
  const PageRecord* page = FindMainFormPage(formId);
  if (!page) return nullptr;
  for (const auto& control : page->controls) {
    if (control->ordinal != ordinal || control->scopeOpcodeCount != scopeOpcodeCount) continue;
    return GetSpecialControlValue(*control) == kTemplateControl ? nullptr : control;
  }
  return nullptr;
}

std::vector<MyFavoriteItem> ParseFavorites(efi::ByteSpan variable) {
  std::vector<MyFavoriteItem> items;
  for (ByteReader in(variable); in.remaining() >= sizeof(MyFavoriteItem);) {
    const auto item = in.Read<MyFavoriteItem>();
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
  }
  return items;
}

void LoadMyFavorites() {
  gFavoritesChanged = true;
  // A visit that shows only another driver's forms could not find the default favourites.
  if (gFavoritesLoaded || !FindMainFormPage(kMainFormId)) return;
  gFavoritesLoaded = true;

  // A list that cannot be read, or whose deletion cannot be, is not the stored one: it starts empty and is
  // stored only if the user changes it, when the save says that it could not be.
  const efi::Stored<Bytes> stored = efi::ReadStored(kFavoritesVariable);
  const efi::Stored<uint8_t> allDeleted = efi::ReadStoredValue<uint8_t>(kAllDeletedVariable);
  gFavoritesUnreadable = stored.unreadable() ? stored.status()
                         : stored.absent()   ? allDeleted.status()
                                             : EFI_SUCCESS;
  if (gFavoritesUnreadable == EFI_NOT_FOUND) gFavoritesUnreadable = EFI_SUCCESS;
  // A flag that cannot be read is not written over for a list that does not need it.
  if (!allDeleted.unreadable()) gAllDeletedStored = allDeleted.OrWhenAbsent(0) == 1;
  gAllDeleted = stored.absent() && gAllDeletedStored.value_or(false);
  gFavoritesStored = stored.found();
  if (stored.found()) {
    gFavoriteItems = ParseFavorites(stored.value());
  } else if (!Failed(gFavoritesUnreadable) && !gAllDeleted) {
    SeedDefaultFavorites();
  }
  gFavoritesAtNextStart = gFavoriteItems;
  gAllDeletedAtNextStart = gAllDeleted;
}

efi::Status SaveMyFavorites() {
  if (!gFavoritesLoaded) return EFI_SUCCESS;
  if (Failed(gFavoritesUnreadable)) {
    return gFavoriteItems == gFavoritesAtNextStart ? EFI_SUCCESS : gFavoritesUnreadable;
  }
  const efi::Status status = StoreFavorites();
  if (!Failed(status)) {
    gFavoritesAtNextStart = gFavoriteItems;
    gAllDeletedAtNextStart = gAllDeleted;
  }
  return gFavoritesAtNextStart == gFavoriteItems ? EFI_SUCCESS : status;
}

std::span<const MyFavoriteItem> Favorites() { return gFavoriteItems; }

bool AddFavorite(const MyFavoriteItem& item) {
  if (!Append(item)) return false;
  gAllDeleted = false;
  return true;
}

bool RemoveFavorite(const MyFavoriteItem& item) {
  const bool found = std::erase(gFavoriteItems, item) != 0;
  gFavoritesChanged |= found;
  return found;
}

void DiscardFavoriteChanges() {
  if (!gFavoritesLoaded) return;
  gFavoriteItems = gFavoritesAtNextStart;
  gAllDeleted = gAllDeletedAtNextStart;
  gFavoritesChanged = true;
}

// An item whose control is gone stays, in case a later firmware or another processor brings it back.
void DeleteAllFavorites() {
  gAllDeleted = true;
  std::erase_if(gFavoriteItems, [](const MyFavoriteItem& item) { return item.FindControl() != nullptr; });
  gFavoritesChanged = true;
}

void RecoverDefaultFavorites() {
  DeleteAllFavorites();
  SeedDefaultFavorites();
  gAllDeleted = false;
}

}  // namespace zentor
