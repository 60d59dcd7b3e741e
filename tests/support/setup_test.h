// The fixture for the graphical setup as its user meets it: the whole product on the virtual board, driven by
// keys and the pointer, and judged by the texts on the screen. A step that cannot be done fails the test.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "efi/variables.h"
#include "tests/support/machine.h"
#include "tests/support/reference_images.h"
#include "tests/support/screen_texts.h"
#include "tests/support/stored_variables.h"

namespace zentor {

// For EXPECT_TRUE; a failure lists what is on the screen.
testing::AssertionResult Shows(std::u16string_view text);
testing::AssertionResult DoesNotShow(std::u16string_view text);

// Someone in front of a machine. On its own it serves inside InEarlierBoot.
class SetupUser {
 public:
  explicit SetupUser(Machine& machine) : machine_(machine) {}

  // Power on and Delete. Drives, variables and screen modes are set up before.
  void EnterStartPage();
  // The same, and on to the advanced page if the board starts with the easy one.
  void EnterSetup();
  // Until setup is on the screen, however it was asked for.
  void WaitForSetup();
  // Setup, then the start menu; no page leads there but the exit command.
  void EnterStartMenu();

  // Each of these lets animations end.
  void Press(sim::Key key);
  void Press(std::initializer_list<sim::Key> keys);
  void Type(std::u16string_view text) { machine_.Type(text); }
  void Click(std::u16string_view text);  // see FindText
  void Hover(std::u16string_view text);
  void Settle();

  // On the advanced page, by keyboard. Prompts are matched whole.
  void OpenTab(std::u16string_view title);
  void FocusRow(std::u16string_view prompt);
  void Activate(std::u16string_view prompt);                   // a sub-page, a switch or an action
  void Open(std::initializer_list<std::u16string_view> path);  // a tab, then sub-pages
  void Choose(std::u16string_view prompt, std::u16string_view option);
  void Enter(std::u16string_view prompt, std::u16string_view text);  // in place of what the box holds

  // F10 and Ok; the machine has been reset afterwards.
  void SaveAndReset();

  // What the control with the focus shows; for a row's control, the whole row.
  static std::vector<std::u16string> FocusedTexts();
  // What is shown at the right of a prompt on the screen.
  static std::u16string ValueOf(std::u16string_view prompt);

 private:
  Machine& machine_;
};

struct MachineHolder {
  Machine machine;
};

class SetupTest : public testing::Test, protected MachineHolder, protected SetupUser {
 protected:
  SetupTest() : SetupUser(machine) {}
};

}  // namespace zentor
