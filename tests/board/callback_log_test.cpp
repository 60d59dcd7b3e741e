// The log of change answers stands between setup and other drivers' callbacks, and hands each call on as it
// came, also through a copy of a protocol instance that a driver made after the log had wrapped it.
#include <gtest/gtest.h>

#include "board/firmware/callback_log.h"
#include "efi/handles.h"
#include "efi/protocols/hii.h"
#include "tests/support/machine.h"

namespace zentor {
namespace {

using efi::BrowserAction;
using efi::BrowserActionRequest;

struct Seen {
  efi::HiiConfigAccess* self = nullptr;
  BrowserAction action{};
  uint16_t question = 0;
  uint8_t type = 0;
  void* value = nullptr;
};

Seen gSeen;

efi::Status EFIAPI Extract(efi::HiiConfigAccess*, const char16_t*, const char16_t**, char16_t**) {
  return EFI_NOT_FOUND;
}

efi::Status EFIAPI Route(efi::HiiConfigAccess*, const char16_t*, const char16_t**) { return EFI_NOT_FOUND; }

efi::Status EFIAPI Answer(efi::HiiConfigAccess* self, BrowserAction action, uint16_t question, uint8_t type,
                          void* value, BrowserActionRequest* request) {
  gSeen = {self, action, question, type, value};
  *request = BrowserActionRequest::kFormApply;
  return EFI_PROTOCOL_ERROR;
}

TEST(CallbackLog, HandsEveryCallOnUnchanged) {
  Machine machine;
  board::LogChangeCallbacks();
  efi::HiiConfigAccess wrapped{Extract, Route, Answer};
  efi::Handle first = nullptr;
  ASSERT_EQ(efi::Install(first, wrapped), EFI_SUCCESS);
  ASSERT_NE(wrapped.Callback, Answer) << "the log wraps each instance that is installed";
  efi::HiiConfigAccess copy = wrapped;
  efi::Handle second = nullptr;
  ASSERT_EQ(efi::Install(second, copy), EFI_SUCCESS);

  for (efi::HiiConfigAccess* instance : {&wrapped, &copy}) {
    uint64_t value = 0;
    BrowserActionRequest request = BrowserActionRequest::kNone;
    gSeen = {};
    EXPECT_EQ(instance->Callback(instance, BrowserAction::kChanging, 7, 1, &value, &request),
              EFI_PROTOCOL_ERROR);
    EXPECT_EQ(gSeen.self, instance);
    EXPECT_EQ(gSeen.action, BrowserAction::kChanging);
    EXPECT_EQ(gSeen.question, 7);
    EXPECT_EQ(gSeen.type, 1);
    EXPECT_EQ(gSeen.value, &value);
    EXPECT_EQ(request, BrowserActionRequest::kFormApply);
  }
  EXPECT_TRUE(machine.Logged("board: CHANGING of question 7 answered"));
}

}  // namespace
}  // namespace zentor
