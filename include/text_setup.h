// What the rest of the program knows of the text-mode setup application in textui/setup.
#pragma once

#include <cstdint>

namespace zentor {

class TextSetup {
 public:
  virtual ~TextSetup() = default;

  virtual uint16_t currentPageNumber() const = 0;
  // False for a page whose form set is not present.
  virtual bool HasCurrentPage() const = 0;
  // Whether a control of the current page is being edited or shows a popup.
  virtual bool PageHasActiveControl() const = 0;
  virtual void RequestRedraw() = 0;
  // Has the page built again from the engine's tables, once the action in hand is done.
  virtual void RebuildPage(uint16_t number) = 0;
};

// The application registers itself here for as long as it lives. The firmware creates none.
extern TextSetup* gSetupApp;

// A handler of HOOK_SETUP_PAGES_READY: changes how the date, time and numeric controls behave.
void InstallControlOverrides();

}  // namespace zentor
