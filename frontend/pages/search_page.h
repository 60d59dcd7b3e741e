// The page that finds setup items by their English prompt and lets the user edit them in place.
#pragma once

namespace zentor {

// F9 and the search buttons; acts on the easy and the advanced page only.
void OnSearchHotKey();

}  // namespace zentor
