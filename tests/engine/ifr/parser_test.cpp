#include <array>
#include <set>

#include "base/byte_reader.h"
#include "efi/handles.h"
#include "efi/pool.h"
#include "efi/protocols/device_path_to_text.h"
#include "efi/variables.h"
#include "engine/hii_strings.h"
#include "engine/ifr/conditions.h"
#include "engine/ifr/control_defaults.h"
#include "engine/ifr/table_builder.h"
#include "engine/post_state.h"
#include "engine/setup_data.h"
#include "tests/engine/ifr/form_test.h"
#include "tests/support/engine_test.h"

namespace zentor {
namespace {

using ParserTest = FormTest;

constexpr Guid kOtherFormSet = "0A1B2C3D-2222-4222-8333-444455556666"_guid;

std::vector<ControlType> TypesOn(const PageRecord& page) {
  std::vector<ControlType> types;
  for (const auto& control : page.controls) types.push_back(control->type);
  return types;
}

TEST_F(ParserTest, ParentsFollowTheRefsAndNeverFormARing) {
  const auto link = [&](uint16_t formId) { ifr.Goto({u"Link"}, {.formId = formId}); };
  ifr.Form(10, u"Top", [&] { link(12); });
  ifr.Form(11, u"Orphan", [&] { link(10), link(11); });
  ifr.Form(12, u"Child", [&] { link(0); });
  ifr.Form(13, u"After a REF without a form", [] {});
  ifr.Form(14, u"Ring A", [&] { link(15); });
  ifr.Form(15, u"Ring B", [&] { link(14); });
  forms.Open();

  const PageRecord& top = forms.Page(10);
  EXPECT_TRUE(top.dynamic && top.hiddenFromMenu);
  EXPECT_EQ(GetHiiString(top.formSet, top.titleId), u"Test Forms");
  EXPECT_EQ(top.controls[0]->targetPage, forms.Page(12).number);
  for (const auto& [form, parent] : {std::pair{11, 10}, {12, 10}, {13, 12}, {14, 10}, {15, 14}}) {
    EXPECT_EQ(forms.Page(form).parent, forms.Page(parent).number) << form;
  }
  EXPECT_EQ(StoredValue<uint64_t>(variables::kDynamicPageCount), 1u);
}

TEST_F(ParserTest, ARefToAnotherFormSetAdoptsItsPage) {
  TestForms other(kOtherFormSet);
  other.ifr.Form(1, u"Top", [] {});
  other.ifr.Form(7, u"Far", [] {});
  ASSERT_EQ(other.Publish(other.ifr), EFI_SUCCESS);
  LoadForm([&] { ifr.Goto({u"Away"}, {.formId = 7, .question = 3, .formSet = kOtherFormSet}); });

  EXPECT_EQ(forms.Control(u"Away").targetPage, other.Page(7).number);
  EXPECT_EQ(forms.Control(u"Away").targetQuestionId, 3);
  EXPECT_EQ(other.Page(7).parent, forms.Page(1).number);
}

TEST_F(ParserTest, ARefWithoutAFormGoesWhereItsValueSaysOrStays) {
  const auto fields = [](const auto&... parts) {
    std::vector<uint8_t> bytes;
    for (const ByteSpan part : {BytesOf(parts)...}) {
      for (const std::byte value : part) bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
  };
  const auto refTo = [&](const char16_t* prompt, uint16_t question) {
    const std::array<uint8_t, sizeof(efi::IfrQuestion) - 4> restOfHeader{};
    const uint16_t zero = 0;
    ifr.Raw(IfrOp::kRef, fields(ifr.StringId(prompt), restOfHeader), [&] {
      ifr.Raw(IfrOp::kDefault, fields(zero, IfrType::kRef, question, uint16_t{2}, kTestFormSet, zero));
    });
  };
  ifr.Form(1, u"First", [&] { refTo(u"Found", 5), refTo(u"Lost", 6); });
  ifr.Form(2, u"Second", [&] { ifr.CheckBox({u"Target", u"", forms.store.At(0), 0, 5}); });
  forms.Open();
  EXPECT_EQ(forms.Control(u"Found").targetPage, forms.Page(2).number);
  EXPECT_EQ(forms.Control(u"Found").targetQuestionId, 5);
  EXPECT_EQ(forms.Control(u"Lost").targetPage, forms.Page(1).number);
}

TEST_F(ParserTest, EachVariableFromThe300thOnIsReportedAndKept) {
  static size_t boxes = 0;
  gPostManager.ShowTimedMessageBox = [](auto...) EFIAPI { return ++boxes, EFI_SUCCESS; };
  for (uint16_t id = 100; id < 400; ++id) ifr.BufferStore(id, kTestFormSet, "Store" + std::to_string(id), 1);
  LoadForm([] {});
  EXPECT_EQ(gVariableList.back().name, u"Store399");
  EXPECT_EQ(boxes, gVariableList.size() - 299);
}

TEST_F(ParserTest, ADevicePathFindsAnotherDriversPageAndQuestion) {
  // A test driver's path is one vendor node with its form set's GUID.
  static efi::DevicePathToText converter{
      nullptr, [](const efi::DevicePathNode* path, bool, bool) EFIAPI {
        const bool isOther =
            ByteReader(efi::DevicePath::Copy(path).Nodes().front().data).Read<Guid>() == kOtherFormSet;
        return efi::PoolCopy(isOther ? u"Other" : u"Any");
      }};
  ASSERT_EQ(efi::Install(converter), EFI_SUCCESS);
  TestForms other(kOtherFormSet);
  other.Store(0, {9});
  other.ifr.Form(1, u"Top", [&] {
    other.ifr.Numeric({u"Far", u"", other.store.At(0), 0, 5}, {.maximum = 9});
  });
  ASSERT_EQ(other.Publish(other.ifr), EFI_SUCCESS);
  LoadForm([&] {
    ifr.Goto({u"Present"}, {.devicePath = {{0x20, u"Other"}}});
    ifr.Goto({u"Absent"}, {.devicePath = u"Nowhere"});
    const board::Expr far = Apply(IfrOp::kQuestionRef3, {Number(5)}, {0x20, 0});
    ifr.SuppressIf(Apply(IfrOp::kEqual, {far, Number(9)}), [&] { ifr.Info(u"Follower"); });
  });
  EXPECT_EQ(forms.Control(u"Present").targetPage, other.Page(1).number);
  EXPECT_EQ(forms.Control(u"Absent").targetPage, forms.Page(1).number);
  EXPECT_EQ(GetControlConditionState(forms.Control(u"Follower")), ConditionState::kSuppressed);
}

TEST_F(ParserTest, StatementsChecksAndLocksBecomeRecordsInOrder) {
  LoadForm([&] {
    ifr.Raw(IfrOp::kSubtitle, {1, 0, 0, 0, 0}, [&] { ifr.Info(u"In a subtitle"); });
    Byte(u"Open", 0, efi::kIfrQuestionResetRequired, [&] { ifr.InconsistentIf(Never(), u"Wrong"); });
    ifr.Raw(IfrOp::kLocked);
    Byte(u"Locked", 1, 0, [&] { ifr.Refresh(10); });
    Byte(u"Slow", 2, 0, [&] { ifr.Refresh(60); });
    ifr.Time({u"Time"});
    ifr.Raw(IfrOp::kModalTag);
  });
  using enum ControlType;
  const PageRecord& page = forms.Page(1);
  EXPECT_THAT(TypesOn(page), ElementsAre(kSubtitle, kText, kNumeric, kInconsistentIf, kNone, kNumeric,
                                         kNumeric, kTime, kNone));
  EXPECT_TRUE(page.modal);
  EXPECT_TRUE(forms.Control(u"Open").resetRequired);
  EXPECT_FALSE(forms.Control(u"Open").readOnly);
  EXPECT_TRUE(forms.Control(u"Locked").readOnly);
  EXPECT_EQ(forms.Control(u"Locked").refreshInterval, 50);
  EXPECT_EQ(forms.Control(u"Slow").refreshInterval, 255);
  EXPECT_EQ(forms.Control(u"Time").refreshInterval, 5);

  std::set<std::pair<uint16_t, uint16_t>> identities;
  for (const auto& control : page.controls) identities.emplace(control->ordinal, control->scopeOpcodeCount);
  EXPECT_EQ(identities.size(), page.controls.size());
}

TEST_F(ParserTest, DefaultsComeFromFlagsOptionsAndDefaultOpcodes) {
  LoadForm([&] {
    ifr.OneOf({u"Choice", u"", forms.store.At(0)},
              {{u"Five", 5, efi::kIfrOptionDefault}, {u"Seven", 7, efi::kIfrOptionDefaultMfg}},
              IfrType::kUint16);
    ifr.CheckBox({u"Box", u"", forms.store.At(2)}, true);
    Byte(u"Stores", 3, 0, [&] { ifr.Default(9, IfrType::kUint8, 1), ifr.Default(4, IfrType::kUint8, 0x20); });
    Byte(u"Computed", 4, 0, [&] { ifr.DefaultFrom(Apply(IfrOp::kAdd, {Number(40), Number(2)})); });
    Byte(u"None", 5);
    ifr.String({u"Name", u"", forms.store.At(8), 0, 0, [&] { ifr.DefaultText(u"Hi"); }}, 0, 3);
    ifr.ResetButton(u"Reset", u"", 1);
  });
  const std::tuple<const char16_t*, Bytes, Bytes> kCases[] = {
      {u"Choice", BytesFrom({5, 0}), BytesFrom({7, 0})},
      {u"Box", BytesFrom({1}), BytesFrom({1})},
      {u"Stores", BytesFrom({0}), BytesFrom({4})},
      {u"None", {}, {}},
      {u"Name", BytesFrom({'H', 0, 'i', 0, 0, 0}), Bytes(6)},
  };
  for (const auto& [prompt, standard, manufacturing] : kCases) {
    EXPECT_EQ(forms.Control(prompt).standardDefault, standard);
    EXPECT_EQ(forms.Control(prompt).manufacturingDefault, manufacturing);
  }
  const ControlRecord& choice = forms.Control(u"Choice");
  EXPECT_EQ(LoadControlDefaults(DefaultKind::kManufacturing)[choice.variable][0], std::byte{7});

  ASSERT_EQ(ApplyDefaultStore(forms.Control(u"Reset"), 1), EFI_SUCCESS);
  EXPECT_EQ(ValueOf(u"Stores"), 9u);
  EXPECT_EQ(ValueOf(u"Computed"), 42u);
  EXPECT_EQ(ValueOf(u"Choice"), 0u);
}

TEST_F(ParserTest, QuestionsWithoutStorageKeepTheirValuesApart) {
  LoadForm([&] {
    ifr.Numeric({u"One"}, {.maximum = 0xFFFF, .type = IfrType::kUint16});
    ifr.Numeric({u"Two"}, {.maximum = 255});
  });
  const Bytes boardSetup = GetCachedVariableCopy(kBoardSetupVariable);
  Set(u"One", 0xABCD);
  Set(u"Two", 0x12);
  EXPECT_EQ(ValueOf(u"One"), 0xABCDu);
  EXPECT_EQ(ValueOf(u"Two"), 0x12u);
  EXPECT_EQ(GetCachedVariableCopy(kBoardSetupVariable), boardSetup);
}

TEST_F(ParserTest, AStoreOfTheSameNameIsSharedOnlyWhenItIsTheEnginesOwn) {
  TestForms twin(kOtherFormSet);
  const board::VarStore copy = twin.ifr.BufferStore(2, kTestFormSet, "Test", 64);
  const board::VarStore timeout = twin.ifr.BufferStore(3, efi::kGlobalVariableGuid, "Timeout", 2);
  twin.ifr.Form(1, u"Twin", [&] {
    twin.ifr.CheckBox({u"Copy", u"", copy.At(0)});
    twin.ifr.CheckBox({u"Timeout", u"", timeout.At(0)});
  });
  ASSERT_EQ(twin.Publish(twin.ifr), EFI_SUCCESS);
  LoadForm([&] { Byte(u"Own", 0); });
  EXPECT_NE(twin.Control(u"Copy").variable, forms.Control(u"Own").variable);
  EXPECT_EQ(twin.Control(u"Timeout").variable, kBootTimeoutVariable);
}

TEST_F(ParserTest, ForeignAndDamagedFormSetsAreLeftOutAndTheOthersWork) {
  TestForms foreign(kOtherFormSet, kOtherFormSet);
  foreign.ifr.Form(1, u"Foreign", [] {});
  ASSERT_EQ(foreign.Publish(foreign.ifr), EFI_SUCCESS);

  board::IfrBuilder damaged({.guid = kOtherFormSet});
  damaged.Form(1, u"Damaged", [] {});
  const size_t lastLengthByte = sizeof(efi::HiiPackageList) + damaged.FormsPackage().size() - 3;
  for (const uint8_t length : {0x00, 0x7F, 0x04}) {  // none, past the end, swallowing the last END
    Bytes list = damaged.PackageList();
    list[lastLengthByte] = std::byte{length};
    efi::HiiHandle handle = nullptr;
    ASSERT_EQ(gHiiDatabase->NewPackageList(gHiiDatabase, reinterpret_cast<efi::HiiPackageList*>(list.data()),
                                           nullptr, &handle),
              EFI_SUCCESS);
  }
  LoadForm([&] { Byte(u"Fine", 0); });
  EXPECT_EQ(gPageList.size(), gSetupDataBlob.pages.size() + 1);
  EXPECT_EQ(StoredValue<uint64_t>(variables::kDynamicPageCount), 1u);
}

// The setup-data compiler and the parser are two programs; a board update switches from one to the other.
TEST_F(ParserTest, StaleCompiledPagesAreParsedIntoTheSameControls) {
  const auto describe = [] {
    std::vector<std::vector<size_t>> rows;
    for (const auto& c : ListPresentControls()) {
      rows.push_back(
          {c->page, c->ordinal, c->scopeOpcodeCount, static_cast<size_t>(c->type), c->questionId, c->promptId,
           c->helpId, c->targetPage, GetPageRecord(c->page)->parent, c->question.offset(),
           c->condition.offset(),
           GetControlStorageWidth(*c) ? std::hash<std::u16string>()(gVariableList[c->variable].name) : 0,
           c->refreshInterval, c->hasCallback, LoadLittleEndian(c->standardDefault),
           c->questionId ? static_cast<size_t>(c->accessClass) : 0});
    }
    return rows;
  };
  ASSERT_EQ(RebuildSetupTables(), EFI_SUCCESS);
  const auto compiled = describe();
  ASSERT_GT(compiled.size(), 100u);

  for (CompiledPageGroup& group : gSetupDataBlob.pageGroups) ++group.packageLength;
  for (CompiledPage& page : gSetupDataBlob.pages) page.header.bannerId = 0xBAD;
  ASSERT_EQ(RebuildSetupTables(), EFI_SUCCESS);
  EXPECT_NE(gPageList[1]->bannerId, 0xBAD);
  const auto parsed = describe();
  ASSERT_EQ(parsed.size(), compiled.size());
  for (size_t i = 0; i < parsed.size(); ++i) ASSERT_EQ(parsed[i], compiled[i]);
}

TEST_F(ParserTest, AClonedControlChangesAlone) {
  LoadForm([&] {
    ifr.SuppressIf(Never(), [&] {
      ifr.OneOf({u"Template", u"", forms.store.At(0)}, {{u"Old", 1}}, IfrType::kUint16);
    });
  });
  const ControlRecord& pattern = forms.Control(u"Template");
  const auto clone = CloneControl(pattern);
  SetQuestionVarOffset(*clone, 6);
  SetControlOptions(*clone, {{{20, 0x1234}, {21, 0xFFFF}}});

  EXPECT_EQ(GetQuestionVarOffset(*clone), 6u);
  ASSERT_EQ(GetControlOptions(*clone).options.size(), 2u);
  EXPECT_EQ(GetControlOptions(*clone).options[0].value, 0x1234u);
  EXPECT_EQ(ListEnclosingConditions(clone->condition, clone->question).size(), 1u);
  EXPECT_EQ(GetQuestionVarOffset(pattern), 0u);
  EXPECT_EQ(GetControlOptions(pattern).options.size(), 1u);
}

}  // namespace
}  // namespace zentor
