// The fixture of the form engine's tests: the driver is loaded, and a form set waits to be written.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ifr/question.h"
#include "engine/question_values.h"
#include "engine/value_cache.h"
#include "include/string_lookup.h"
#include "tests/support/machine.h"
#include "tests/support/test_forms.h"

namespace zentor {

using board::Always;
using board::Apply;
using board::Equals;
using board::Never;
using board::Number;
using efi::IfrOp;
using efi::IfrType;
using testing::ElementsAre;

inline Bytes BytesFrom(std::initializer_list<uint8_t> bytes) {
  return ToBytes(std::as_bytes(std::span(bytes)));
}

class FormTest : public testing::Test {
 protected:
  struct RunningMachine : Machine {
    RunningMachine() { LoadDriver(); }
  };

  // Form 1 with this content, loaded.
  void LoadForm(const board::Body& body) {
    ifr.Form(1, u"First", body);
    forms.Open();
  }

  board::QuestionId Byte(const char16_t* prompt, size_t offset, uint8_t flags = 0, board::Body scope = {}) {
    return ifr.Numeric({prompt, u"", forms.store.At(offset), flags, 0, std::move(scope)}, {.maximum = 255});
  }

  uint64_t ValueOf(std::u16string_view prompt) const { return GetControlNumber(forms.Control(prompt)); }
  void Set(std::u16string_view prompt, uint64_t value) const {
    ASSERT_EQ(SetControlNumber(forms.Control(prompt), value), EFI_SUCCESS);
  }

  RunningMachine machine;
  TestForms forms;
  board::IfrBuilder& ifr = forms.ifr;
};

}  // namespace zentor
