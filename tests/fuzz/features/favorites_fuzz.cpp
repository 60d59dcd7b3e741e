// Any bytes as "MyFav": parsed, then listed on the My Favorites tab.
#include "frontend/favorites.h"
#include "frontend/pages/form_pages.h"
#include "sim/screen.h"
#include "tests/support/setup_test.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  static Machine machine;
  [[maybe_unused]] static const bool opened = [] {
    SetupUser user(machine);
    user.EnterSetup();
    user.OpenTab(u"My Favorites");
    return true;
  }();

  while (!Favorites().empty()) RemoveFavorite(MyFavoriteItem(Favorites().back()));
  for (const MyFavoriteItem& item : ParseFavorites(BytesAt(data, size))) {
    // The list was emptied above, so each item that the parser lets through must be accepted; a
    // refusal aborts.
    if (!AddFavorite(item)) std::abort();
  }
  machine.Call(SyncPageSpecialRows);
  machine.Press(efi::ScanCode::kEnd);
  // The simulator's record of blits would otherwise grow with each input.
  sim::GetScreen().blits.clear();
  return 0;
}
