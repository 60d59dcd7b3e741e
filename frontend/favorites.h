// The user's list of favourite setup items, and the variables that keep it across restarts.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "efi/types.h"
#include "engine/setup_tables.h"

namespace zentor {

// The vendor of the variables that the front end keeps for itself.
inline constexpr efi::Guid kFrontEndVariableGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

// Names a control of the main form set. "MyFav" is an array of these.
struct MyFavoriteItem {
  uint16_t scopeOpcodeCount = 0;
  uint16_t ordinal = 0;
  uint16_t formId = 0;

  static MyFavoriteItem Of(const ControlRecord& control);
  // Null when the page or the control is gone.
  std::shared_ptr<ControlRecord> FindControl() const;

  bool operator==(const MyFavoriteItem&) const = default;
};
static_assert(sizeof(MyFavoriteItem) == 6);

// Each whole item once.
std::vector<MyFavoriteItem> ParseFavorites(efi::ByteSpan variable);

// Set by every change; the My Favorite tab clears it when it has rebuilt its rows.
extern bool gFavoritesChanged;

// Called at each entry into setup, once the pages are known. The first call reads "MyFav"; without
// that variable the list starts with the default favourites, unless the user has deleted them all.
void LoadMyFavorites();
// Fails only when a change of the user's could not be stored.
efi::Status SaveMyFavorites();
// A discard of the settings: the list goes back to what the last load or save left stored.
void DiscardFavoriteChanges();

std::span<const MyFavoriteItem> Favorites();

// Both answer whether the list changed.
bool AddFavorite(const MyFavoriteItem& item);
bool RemoveFavorite(const MyFavoriteItem& item);
void DeleteAllFavorites();
void RecoverDefaultFavorites();

}  // namespace zentor
