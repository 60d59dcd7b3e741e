// What the easy page measures while it is shown: fan speeds with their turning icons, the core voltage,
// the board's temperature, and the processor's with its history.
#pragma once

namespace zentor {

// Tells the page's two charts what they show.
void PrepareEasyCharts();
void BuildEasyFanRows();

// On entering the page every reading is taken at once. From then on each tick takes one of them.
void StartLiveReadings();
void OnEasyPageTick();
void StopLiveReadings();

}  // namespace zentor
