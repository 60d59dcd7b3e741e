// The two menus behind the start menu: one reorders the boot options by dragging, the other boots a device
// now. Both lead back to the start menu.
#pragma once

namespace zentor {

void OpenBootOrderMenu();
void OpenBbsMenu();

}  // namespace zentor
