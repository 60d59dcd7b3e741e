/*
 * Publishes a form set that a test builds, keeps a 64-byte variable behind it and runs the
 * engine's setup over both, so that tests can look up the resulting pages and controls. A test
 * fills the builder first and calls Open after, since the look-ups search what the engine builds
 * there. A step that fails aborts the process instead of recording a test failure.
 */
#include "tests/support/test_forms.h"
#include "tests/support/stored_variables.h"

#include <cstdio>
#include <cstdlib>

#include "base/text.h"
#include "efi/variables.h"
#include "engine/defaults.h"
#include "engine/ifr/table_builder.h"
#include "engine/post_state.h"
#include "engine/value_cache.h"
#include "include/languages.h"
#include "include/string_lookup.h"

namespace zentor {
namespace {

constexpr size_t kStoreSize = 64;

std::vector<std::u16string> gInfoBoxes;

[[noreturn]] void Stop(const std::string& reason) {
  std::fprintf(stderr, "%s\n", reason.c_str());
  std::abort();
}

void Require(Status status) {
  if (Failed(status)) Stop(efi::StatusName(status));
}

Status EFIAPI RecordInfoBox(const char16_t* title, const char16_t* message, MsgBoxType, uint8_t*) {
  gInfoBoxes.push_back(std::u16string(title) + u": " + message);
  return EFI_SUCCESS;
}

}  // namespace

TestForms::TestForms(const Guid& guid, const Guid& classGuid) : ifr({.guid = guid}), classGuid_(classGuid) {
  Rewrite();
  Require(efi::WriteVariable({store.name, store.guid}, efi::kNvBs, Bytes(kStoreSize)));
}

TestForms::~TestForms() { IgnoreError(Withdraw()); }

void TestForms::Rewrite() {
  // The GUID is read from the old builder before the assignment replaces it, so it outlives each
  // rewrite. For the first call the constructor has seeded the builder with nothing else.
  ifr = board::IfrBuilder(
      {.guid = ifr.guid(), .title = u"Test Forms", .help = u"About them", .classGuid = classGuid_});
  store = ifr.BufferStore(1, ifr.guid(), "Test", kStoreSize);
}

void TestForms::Open() {
  Require(Publish(ifr));
  LoadPlatformLanguages();
  Require(RebuildSetupTables());
  Require(LoadDefaultCaches());
  Require(LoadVariableCache(&gStdDefaultsCache));
}

Bytes TestForms::Stored() const { return StoredVariable({store.name, store.guid}).value_or(Bytes()); }

void TestForms::Store(size_t offset, std::initializer_list<uint8_t> bytes) const {
  Bytes value = Stored();
  // at() throws past the end, so a write cannot grow the variable, and a missing one, read as
  // empty, throws at the first byte. Offset 2 with {0x34, 0x12} changes bytes 2 and 3 alone.
  for (const uint8_t byte : bytes) value.at(offset++) = std::byte{byte};
  Require(efi::WriteVariable({store.name, store.guid}, efi::kNvBs, value));
}

PageRecord& TestForms::Page(uint16_t formId) const {
  for (const auto& page : gPageList) {
    // A form id is unique only within its form set, hence both are compared.
    if (page->formSet == hiiHandle() && page->formId == formId) return *page;
  }
  Stop("no page of form " + std::to_string(formId));
}

ControlRecord& TestForms::Control(std::u16string_view prompt) const {
  for (const auto& control : ListPresentControls()) {
    if (control->formSet == hiiHandle() && GetHiiString(hiiHandle(), control->promptId) == prompt)
      return *control;
  }
  Stop("no control " + Narrow(prompt));
}

Status TestForms::OnCallback(Call& call) {
  return onCallback ? onCallback(call) : FormDriver::OnCallback(call);
}

std::vector<std::u16string>& RecordInfoBoxes() {
  gPostManager.ShowInfoBox = RecordInfoBox;
  return gInfoBoxes;
}

}  // namespace zentor
