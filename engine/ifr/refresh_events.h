// Questions with a REFRESH_ID: they are read again whenever a driver signals that event group.
#pragma once

#include <memory>

#include "engine/setup_tables.h"

namespace zentor {

efi::Status RegisterRefreshIdEvent(std::shared_ptr<ControlRecord> control);

void CloseRefreshEvents(efi::HiiHandle formSet);
void CloseAllRefreshEvents();

}  // namespace zentor
