// The dialog that boots a device at once. If that boot returns, setup is back as it was.
#pragma once

namespace zentor {

void OpenBootMenuPopup();
// F8; only on the easy page, and only if the board allows it.
void OnBootMenuHotKey();

}  // namespace zentor
