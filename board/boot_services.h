// The board's drivers that setup's boot manager calls.
#pragma once

namespace board {

// A stand-in for a compatibility support module, present when a disk has an active MBR partition. It lists
// such disks and keeps their boot option and device order, but a legacy boot is only logged.
void InstallLegacyBios();

// Boots the first default loader that it finds.
void InstallPlatformBoot();

// A driver whose one controller needs a repair after every start.
void InstallHealthReportingDriver();

// Lists the SATA drives; commands to them are only logged.
void InstallSataBus();

}  // namespace board
