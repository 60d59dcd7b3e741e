// Answers "Optimize All" of the fan page: finds the lowest duty at which each fan turns, and stores it.
#pragma once

namespace board {

void InstallFanOptimizer();

}  // namespace board
