// A question's READ and WRITE expressions over a value that could not be read: what they compute from it
// has no value either, and is written nowhere.
#include "engine/ifr/conditions.h"
#include "sim/variables.h"
#include "tests/engine/ifr/form_test.h"

namespace zentor {
namespace {

constexpr uint16_t kTestStore = 1, kGateStore = 2;

// GET and SET of one byte of a store, as a value of `type`.
std::vector<uint8_t> Access(uint16_t store, uint8_t offset, IfrType type = IfrType::kUint8) {
  return {static_cast<uint8_t>(store), 0, offset, 0, static_cast<uint8_t>(type)};
}

class UnreadableValueExpressions : public FormTest {
 protected:
  UnreadableValueExpressions() : gate_(ifr.BufferStore(kGateStore, ifr.guid(), "Gate", 1)) {
    EXPECT_EQ(efi::WriteVariable({gate_.name, gate_.guid}, efi::kNvBs, BytesFrom({1})), EFI_SUCCESS);
  }

  // "Gate" copies itself into "Copy" when it is written; "Picked" reads 1 when the gate is set, else 2.
  void LoadForms() {
    ifr.StandardFormMap(1, u"Map", [&] {
      ifr.Numeric({u"Gate", u"", gate_.At(0), 0, 0,
                   [&] {
                     ifr.Raw(IfrOp::kWrite);
                     ifr.Write(Apply(IfrOp::kSet, {Apply(IfrOp::kThis)}, Access(kTestStore, 1)));
                   }},
                  {.maximum = 9});
      Byte(u"Copy", 1);
      Byte(u"Picked", 2, 0, [&] {
        ifr.Raw(IfrOp::kRead);
        ifr.Write(
            Apply(IfrOp::kConditional,
                  {Apply(IfrOp::kGet, {}, Access(kGateStore, 0, IfrType::kBoolean)), Number(1), Number(2)}));
      });
    });
    forms.Open();
  }

  board::VarStore gate_;
};

TEST_F(UnreadableValueExpressions, ComputeNothingFromIt) {
  forms.Store(1, {7, 5});
  sim::FailVariableReads([](const efi::VariableName& variable) {
    return variable.name == u"Gate" ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  LoadForms();
  ASSERT_TRUE(IsUnreadableVariable(forms.Control(u"Gate").variable));
  for (const auto* prompt : {u"Gate", u"Picked"}) GetControlConditionState(forms.Control(prompt));
  EXPECT_EQ(ValueOf(u"Copy"), 7u) << "THIS of a question that cannot be read was written";
  EXPECT_EQ(ValueOf(u"Picked"), 5u) << "a condition that cannot be read chose";
}

// The same forms over a gate that reads.
TEST_F(UnreadableValueExpressions, OverAValueThatReadsComputeAsItSays) {
  forms.Store(1, {7, 5});
  LoadForms();
  for (const auto* prompt : {u"Gate", u"Picked"}) GetControlConditionState(forms.Control(prompt));
  EXPECT_EQ(ValueOf(u"Copy"), 1u);
  EXPECT_EQ(ValueOf(u"Picked"), 1u);
}

}  // namespace
}  // namespace zentor
