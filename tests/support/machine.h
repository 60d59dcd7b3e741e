// A simulated PC as a test sees it: power, keys, the pointer and the passing of time.
//
//   Machine machine;
//   sim::AddDrive().PutFile(...);  // hardware and variables come first
//   machine.PowerOn();             // POST is now waiting
//   machine.Press(efi::ScanCode::kDelete);
//   ASSERT_TRUE(machine.RunUntil([] { return ...; }));
//
// Code that does not wait for the user can simply be called. Code that does goes through Start().
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/bytes.h"
#include "efi/tables.h"
#include "sim/keyboard.h"
#include "sim/tablet.h"

namespace zentor {

class Machine {
 public:
  // Bare firmware, with none of the board's drivers. It may be made many times; it is always the same
  // machine.
  Machine();

  // Each of these does the ones above it, if they were not done yet.
  void AddSetupVolume();  // fonts, images and data can be read; no driver runs
  void InstallBoard();    // the board's drivers
  void LoadDriver();      // the setup driver's entry has run, or is waiting for the user
  void PowerOn();         // the board has handed over to it

  // Runs `code` on the firmware's stack, up to its first wait. The flag becomes true when it has returned.
  std::shared_ptr<const bool> Start(std::function<void()> code);
  // Runs `code` there to its end; false when that takes more than ten minutes or the machine halts.
  bool Call(std::function<void()> code);

  // Times are virtual, in units of 100 ns.
  void RunFor(uint64_t time);
  [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, uint64_t limit = efi::Seconds(60));

  // Each lets the firmware take the input and gives it a moment to act.
  void Press(sim::Key key);
  void Press(std::initializer_list<sim::Key> keys);
  void Type(std::u16string_view text);
  void MoveTo(int x, int y);
  void Hold(sim::Button button);
  void Click(int x, int y, sim::Button button = sim::Button::kLeft);
  void Drag(int fromX, int fromY, int toX, int toY);
  void Wheel(int8_t direction);

  bool WasReset() const;
  // Whether the board has logged a line that contains `text`.
  bool Logged(std::string_view text) const;
};

// Runs `boot` in a process of its own, and then gives this process the non-volatile variables that it left.
// For use before anything was started here; a failure in `boot` fails the test.
void InEarlierBoot(const std::function<void(Machine& machine)>& boot);

}  // namespace zentor
