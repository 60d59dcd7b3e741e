/*
 * Runs the simulated firmware for a test and lets virtual time pass while it works. The boot
 * stages are climbed in order, each call first doing those below it, and code that may wait for
 * the user runs through Start. Input functions hand one action to the simulator and then let some
 * time pass. Stage, log and entry flag are globals, so all Machine objects share them and a new
 * one does not set them back.
 */
#include "tests/support/machine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "board/board.h"
#include "board/global_variables.h"
#include "sim/clock.h"
#include "sim/firmware.h"
#include "sim/images.h"
#include "sim/platform.h"
#include "sim/processor.h"
#include "sim/variables.h"
#include "tests/support/folders.h"

namespace zentor {
namespace {

constexpr uint64_t kKeyPatience = efi::Seconds(2);
constexpr uint64_t kTimeToAct = efi::Milliseconds(150);
constexpr uint64_t kPointerStep = efi::Milliseconds(40);

// The order counts: Reach compares stages with <, so each step runs once per process.
enum class Stage { kBare, kVolumeAdded, kBoardInstalled, kDriverLoaded, kHandedOver };

Stage gStage = Stage::kBare;
std::string gLog;
std::shared_ptr<const bool> gEntryReturned;

// True the first time that the machine gets as far as `stage`.
bool Reach(Stage stage) { return gStage < stage && (gStage = stage, true); }

Status EnterSetupDriver(efi::Handle image) {
  efi::AttachToFirmware(image, gST);
  return ImageMain(image, gST);
}

}  // namespace

Machine::Machine() {
  sim::PowerOn();
  board::InstallGlobalVariables();
  board::gLogSink = [](std::string_view line) { gLog.append(line) += '\n'; };
}

void Machine::AddSetupVolume() {
  if (!Reach(Stage::kVolumeAdded)) return;
  EXPECT_EQ(board::AddVolume(ReadHostFile(BuildPath("setup.fv"))), EFI_SUCCESS);
}

void Machine::InstallBoard() {
  AddSetupVolume();
  if (Reach(Stage::kBoardInstalled)) board::InstallDrivers();
}

void Machine::LoadDriver() {
  InstallBoard();
  if (!Reach(Stage::kDriverLoaded)) return;
  sim::MakeImage("setup", EnterSetupDriver);
  // The entry may stop to wait for the user, so running out of time below is no failure. The flag
  // tells PowerOn which case it is.
  gEntryReturned = Start([] { IgnoreError(board::DispatchDrivers()); });
  (void)RunUntil([] { return *gEntryReturned; }, efi::Seconds(1));
}

void Machine::PowerOn() {
  LoadDriver();
  if (!Reach(Stage::kHandedOver)) return;
  const auto handOver = [] { IgnoreError(board::HandOverToSetup()); };
  if (*gEntryReturned) {
    Start(handOver);
  } else {
    // The dispatch has not returned yet, so the hand-over has to wait its turn.
    sim::StartWhenIdle(handOver);
  }
}

std::shared_ptr<const bool> Machine::Start(std::function<void()> code) {
  // The flags are shared because `code` may still be running when Start returns, and sets
  // `returned` later.
  const auto started = std::make_shared<bool>(false);
  const auto returned = std::make_shared<bool>(false);
  sim::Start([=] {
    *started = true;
    code();
    *returned = true;
  });
  sim::RunUntil([&] { return *started; });
  return returned;
}

bool Machine::Call(std::function<void()> code) {
  const auto returned = Start(std::move(code));
  return RunUntil([&] { return *returned; }, efi::Seconds(600));
}

void Machine::RunFor(uint64_t time) {
  (void)RunUntil([] { return false; }, time);
}

bool Machine::RunUntil(const std::function<bool()>& condition, uint64_t limit) {
  const uint64_t end = sim::Now() + limit;
  // A condition that already holds costs no time. It is asked again below because the run also
  // ends at the time limit.
  if (!condition()) sim::RunUntil([&] { return sim::Now() >= end || condition(); });
  return condition();
}

void Machine::Press(sim::Key key) {
  // A key that nobody reads is given up after two seconds instead of hanging the test.
  sim::QueueKey(key);
  (void)RunUntil([] { return !sim::HasQueuedKeys(); }, kKeyPatience);
  RunFor(kTimeToAct);
}

void Machine::Press(std::initializer_list<sim::Key> keys) {
  for (const sim::Key key : keys) Press(key);
}

void Machine::Type(std::u16string_view text) {
  for (const char16_t character : text) Press(character);
}

void Machine::MoveTo(int x, int y) {
  sim::MovePointer(x, y);
  RunFor(kPointerStep);
}

void Machine::Hold(sim::Button button) {
  sim::HoldButton(button);
  // A release gets the longer time to act, so a whole click takes 40 + 40 + 150 = 230 ms.
  RunFor(button == sim::Button::kNone ? kTimeToAct : kPointerStep);
}

void Machine::Click(int x, int y, sim::Button button) {
  MoveTo(x, y);
  Hold(button);
  Hold(sim::Button::kNone);
}

void Machine::Drag(int fromX, int fromY, int toX, int toY) {
  constexpr int kSteps = 8;
  MoveTo(fromX, fromY);
  Hold(sim::Button::kLeft);
  for (int step = 1; step <= kSteps; ++step)
    MoveTo(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps);
  Hold(sim::Button::kNone);
}

void Machine::Wheel(int8_t direction) {
  sim::TurnWheel(direction);
  RunFor(kTimeToAct);
}

bool Machine::WasReset() const { return sim::GetPlatform().reset.has_value(); }

bool Machine::Logged(std::string_view text) const { return gLog.find(text) != gLog.npos; }

void InEarlierBoot(const std::function<void(Machine& machine)>& boot) {
  Machine machine;
  const std::string store = ScratchPath("variables");
  // Output still buffered at the fork would be written by both processes.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    boot(machine);
    WriteHostFile(store, sim::SaveNonVolatileVariables());
    std::fflush(nullptr);
    // _exit skips exit handlers and static destructors, so the child does not clean up what the
    // parent still uses. A failure in the child becomes exit status 1.
    _exit(testing::Test::HasFailure());
  }
  // Stays -1, and so fails the check below, if waitpid delivers no status.
  int status = -1;
  waitpid(child, &status, 0);
  ASSERT_EQ(status, 0) << "the earlier boot failed";
  sim::RestoreNonVolatileVariables(ReadHostFile(store));
}

}  // namespace zentor
