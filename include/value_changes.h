// Marks the stretches in which the engine changes values or pages, so that a driver's event that cuts into
// one is kept away from the browser's copies of the values, which may be half changed. Implemented in
// engine/.
#pragma once

namespace zentor {

// Stretches nest; the first one sets the priority that the engine works at.
class ChangeInProgress {
 public:
  ChangeInProgress();
  ~ChangeInProgress();
  ChangeInProgress(const ChangeInProgress&) = delete;
  ChangeInProgress& operator=(const ChangeInProgress&) = delete;

  // Whether the caller runs in an event that cut into a stretch: above the priority that it began at.
  static bool Interrupted();
};

}  // namespace zentor
