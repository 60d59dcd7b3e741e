// Any bytes as an expression, for both evaluators, on a form with a number, a text and a rule to refer to.
#include "base/byte_writer.h"
#include "engine/ifr/expression.h"
#include "tests/support/machine.h"
#include "tests/support/test_forms.h"

namespace zentor {
namespace {

const ControlRecord& StartOnce() {
  Machine().LoadDriver();
  static auto* forms = new TestForms;
  board::IfrBuilder& ifr = forms->ifr;
  ifr.Form(1, {2, u"0x1F, true"}, [&] {
    ifr.Numeric({{3, u"Number"}, u"", forms->store.At(0), 0, 1}, {.maximum = 255});
    ifr.String({{4, u"az09"}, u"", forms->store.At(2), 0, 2}, 0, 8);
    ifr.Rule(1, board::Equals(1, 0) && board::Apply(efi::IfrOp::kRuleRef, {}, {1}));
    ifr.Rule(2, board::ValueOf(1));
  });
  forms->Open();
  return forms->Control(u"Number");
}

}  // namespace
}  // namespace zentor

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  static const ControlRecord& control = StartOnce();
  const efi::IfrHeader header{efi::IfrOp::kSuppressIf, sizeof header | efi::kIfrScopeBit};
  const Opcode condition(
      std::make_shared<IfrBytes>(ByteWriter().Write(header).Append(BytesAt(data, size)).Take()), 0);
  ExpressionValue result;
  IgnoreError(EvaluateExpression(control, condition, result));
  EvaluateValueExpression(control, condition.next());
  return 0;
}
