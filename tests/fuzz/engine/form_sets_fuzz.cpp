// Any bytes as the content of a form set: parsed at a rebuild and again as an update, then asked all that
// the pages ask of it.
#include "base/byte_writer.h"
#include "engine/config_callbacks.h"
#include "engine/form_browser.h"
#include "engine/hii_strings.h"
#include "engine/ifr/conditions.h"
#include "engine/ifr/control_defaults.h"
#include "engine/ifr/form_set_updates.h"
#include "engine/ifr/question.h"
#include "engine/ifr/special_conditions.h"
#include "engine/ifr/table_builder.h"
#include "engine/question_values.h"
#include "tests/support/machine.h"
#include "tests/support/test_forms.h"

namespace zentor {
namespace {

TestForms& StartOnce() {
  Machine().LoadDriver();
  static auto* forms = new TestForms;
  forms->Open();
  gSendForm = {.handles = {forms->hiiHandle()}};
  return *forms;
}

// Puts the content just before the closing opcode of an otherwise empty form set, so the opening
// and the end stay well-formed whatever the bytes are.
void ReplaceForms(const TestForms& forms, ByteSpan content) {
  const Bytes empty = forms.ifr.FormsPackage();
  const ByteSpan opcodes = ByteSpan(empty).subspan(sizeof(efi::HiiPackageHeader));
  // The empty package already counts its own header. With 60 bytes of it and 10 of content the
  // package is 70 long and the list, with its 20-byte header, 90.
  const auto length = static_cast<uint32_t>(empty.size() + content.size());
  ByteWriter list;
  list.Write(efi::HiiPackageList{kTestFormSet, static_cast<uint32_t>(sizeof(efi::HiiPackageList) + length)});
  list.Write(efi::HiiPackageHeader{length, efi::HiiPackageType::kForms});
  list.Append(opcodes.first(opcodes.size() - sizeof(efi::IfrHeader))).Append(content);
  list.Append(opcodes.last(sizeof(efi::IfrHeader)));
  IgnoreError(gHiiDatabase->UpdatePackageList(
      gHiiDatabase, forms.hiiHandle(), reinterpret_cast<const efi::HiiPackageList*>(list.bytes().data())));
}

void Exercise(const ControlRecord& control) {
  GetControlConditionState(control);
  GetControlValue(control);
  GetQuestionStep(control.question);
  EvaluateDefaultValue(control);
  IgnoreError(RefreshControlValue(control));
  // Values and options are set on a clone, so the control in the tables keeps its own for the
  // calls that follow.
  const auto clone = CloneControl(control);
  SetSpecialControlValue(*clone, 1);
  SetControlOptions(*clone, GetControlOptions(control).options);
  GetControlConditionState(*clone);
  if (control.type == ControlType::kResetButton) IgnoreError(ApplyDefaultStore(control, control.questionId));
  // This takes in the whole page, so one control of the page, the one with ordinal 0, is enough to
  // ask for it.
  if (control.ordinal == 0) IgnoreError(DiscardPageValues(control.page));
}

}  // namespace
}  // namespace zentor

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  static TestForms& forms = StartOnce();
  ReplaceForms(forms, BytesAt(data, size));
  IgnoreError(RebuildSetupTables());
  // The same bytes once more, now against tables that exist, so that ApplyFormSetUpdates has an
  // update to take in.
  ReplaceForms(forms, BytesAt(data, size));
  ApplyFormSetUpdates();
  for (const auto& control : ListPresentControls()) Exercise(*control);
  InvokeCallbackForAll(CallbackKind::kFormOpen);
  return 0;
}
