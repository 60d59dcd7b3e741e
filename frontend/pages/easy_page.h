// The easy-mode page: one screen with the system's facts and live readings, the tuning profile and the
// boot priority. Its choices reach the value cache when the user leaves it or saves.
#pragma once

#include "frontend/page_rows.h"

namespace zentor {

extern ItemTree gEasyPageTree;

// Once a visit, after the board's services are up.
void InitEasyPage();

void EnterEasyMode();
void EnterAdvancedMode();

// Writes the order that the user dragged the boot entries into to the cached "BootOrder".
void ApplyEasyBootOrder();
// That, and the tuning profile.
void CommitEasyPageChoices();
// After the cached values were replaced by defaults or earlier ones: drops the choices and shows the values.
void ReloadEasyPageDefaults();

// The preview follows the CPU fan's current curve.
void RefreshEasyFanChart();

}  // namespace zentor
