// Marks the stretches in which the engine changes values or pages, so that a driver's event that cuts into
// one is kept away from the browser's copies of the values, which may be half changed. Implemented in
// engine/.
#pragma once

#include "efi/types.h"

namespace zentor {

// Stretches nest; the first one sets the priority that the engine works at.
class ChangeInProgress {
 public:
  ChangeInProgress();
  ~ChangeInProgress();
  ChangeInProgress(const ChangeInProgress&) = delete;
  ChangeInProgress& operator=(const ChangeInProgress&) = delete;

  // Whether the caller runs in an event that cut into a stretch: above the priority that it began at, and
  // not during a call into a driver's callback. What runs during such a call is the driver's own doing, at
  // whatever priority it chose: its own code, or an event of its own that it signalled. A call that loads or
  // saves a driver's store is none: what an event reached there would be the copy on its way to or from
  // the store, which the page then takes from the store again, and it may be another driver's.
  static bool Interrupted();
};

// Lives while the engine waits for the user in the middle of a stretch, in a dialog or in forms that a driver
// sent: the stretches around it are set aside, with the priority that they began at, and those that the
// user's input begins meanwhile count instead.
class ChangesSetAside {
 public:
  ChangesSetAside();
  ~ChangesSetAside();
  ChangesSetAside(const ChangesSetAside&) = delete;
  ChangesSetAside& operator=(const ChangesSetAside&) = delete;

 private:
  const unsigned depth_;
  const efi::Tpl tpl_;
};

}  // namespace zentor
