// One visit to the graphical setup, from the choice of the screen mode to the reset that may end it.
// The engine starts it through include/frontend_services.h.
#pragma once

namespace zentor {

// The black page that lies under everything until there is a real one; it becomes the current page.
void ShowBlankPage();

// After something else has had the screen: sets setup's mode again, and has all of it painted anew.
void RestoreSetupGraphicsMode();

}  // namespace zentor
