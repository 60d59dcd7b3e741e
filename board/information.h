// The board's drivers that say what the machine is made of and how it is doing.
#pragma once

namespace board {

// Clocks, the processor's name, the memory slots and the board's own registers.
void InstallInventory();

// Temperatures, fans and voltages, which drift with the real-time clock.
void InstallSensors();

}  // namespace board
