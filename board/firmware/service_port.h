// A serial port through which a scenario reads and writes variables of the running machine
// (tools/scenario.py). A virtual PC that ./run starts has no such port.
//
// The board says "ready" and waits for "go" before it starts anything. Each line is answered by one:
//   get VENDOR NAME                   ok ATTRIBUTES DATA | error STATUS
//   set VENDOR NAME ATTRIBUTES DATA   ok | error STATUS
//   table GUID                        ok ADDRESS of that configuration table
// Every field is bytes in hexadecimal.
#pragma once

namespace board {

// False when there is no port.
bool StartServicePort();

}  // namespace board
