// What the fault runs share: a well-equipped PC, any number of boots of it, and chance that repeats itself.
#pragma once

#include <functional>
#include <optional>
#include <random>

#include "base/byte_writer.h"
#include "sim/drive.h"
#include "tests/support/setup_test.h"

namespace zentor {

// The environment variable's value, if it is set.
uint64_t NumberFromEnvironment(const char* name, uint64_t otherwise);

// With ZENTOR_THOROUGH=1 every fault has a boot to itself, which takes many minutes.
inline bool IsThorough() { return NumberFromEnvironment("ZENTOR_THOROUGH", 0); }

// The same seed gives the same numbers with every standard library.
class Dice {
 public:
  explicit Dice(uint64_t seed) : engine_(seed) {}

  int Below(size_t limit) { return static_cast<int>(engine_() % limit); }
  bool OneIn(size_t count) { return Below(count) == 0; }
  const auto& Pick(const auto& choices) { return std::data(choices)[Below(std::size(choices))]; }
  Bytes RandomBytes(size_t count);

 private:
  std::mt19937_64 engine_;
};

struct BootResult {
  Bytes nvram;
  Bytes report;
};

// One boot, in a process of its own, from `nvram` (empty: as the board leaves the factory). Nothing when it
// fails an expectation, crashes, leaks or spins without end; that fails the test.
std::optional<BootResult> RunBoot(ByteSpan nvram,
                                  const std::function<void(Machine& machine, ByteWriter& report)>& boot);

// The disks "Alpha" and "Bravo", whose loaders take the machine over; the legacy disks "Old" and "Older"; and
// the stick, which is returned, with a loader that gives up.
sim::Drive& AddDrives();
bool HasBooted();

// Whether the PC must boot, and setup must work, without it.
bool IsOptional(const Guid& protocol);
// Each that is installed now, once.
std::vector<Guid> InstalledProtocols();

bool IsInSetup();
// The easy or the advanced page, with no dialog over it.
bool IsOnMainPage();

// A boot in which the user opens setup and saves, so that NVRAM holds what it does on a PC in use.
Bytes NvramOfUsedPc();

// Starts the PC from `nvram` and leaves it alone.
void ExpectItBoots(ByteSpan nvram);

}  // namespace zentor
