// What the easy page measures while it is shown: fan speeds with their turning icons, the core voltage,
// the board's temperature, and the processor's with its history.
#pragma once

namespace zentor {

// Adds the fans' rows to the page's tree, and tells its two charts what they show.
void BuildLiveReadings();

// On entering the page every reading is taken at once. From then on each tick takes one of them.
void StartLiveReadings();
void OnEasyPageTick();
void StopLiveReadings();

}  // namespace zentor
