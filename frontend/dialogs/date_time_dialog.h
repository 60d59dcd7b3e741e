// The dialog in which the user sets the real-time clock. Its fields follow the clock until one is edited.
#pragma once

namespace zentor {

void OpenDateTimeDialog();

}  // namespace zentor
