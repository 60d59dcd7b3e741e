// What the virtual board is, and which BIOS it runs.
#pragma once

namespace board {

inline constexpr char kModel[] = "Q610M-ORIOLE";
inline constexpr char kBiosMajor[] = "12";
inline constexpr char kBiosMinor[] = "01";
inline constexpr char kBiosDate[] = "04/25/2019";

// Names the version of the setup's version line.
void InstallVersionProtocol();

// The board's lines on the text POST screen. The setup driver must have started.
void PrintSignOn();

}  // namespace board
