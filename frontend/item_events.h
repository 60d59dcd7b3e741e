// The one callback of all controls. It hands an event to the handlers of the item, to the engine for a
// question's row, or to the hot keys.
#pragma once

#include "gui/control_event.h"

namespace zentor {

// Off while a date or time picker is open, which a refresh would disturb.
extern bool gAutoRefresh;

// Does nothing without an item.
void DispatchItemEvent(SetupItemData* item, ControlEvent& event);

}  // namespace zentor
