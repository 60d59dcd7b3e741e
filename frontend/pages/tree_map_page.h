// The "Setup Tree Map" page, on which the user picks favourites from a tree of all setup items.
#pragma once

namespace zentor {

void OpenTreeMapPage();
// F3; acts on the advanced page only.
void OnMyFavoriteHotKey();

}  // namespace zentor
