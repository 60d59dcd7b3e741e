#include "engine/ifr/form_set_updates.h"

#include "efi/event.h"
#include "efi/variables.h"
#include "engine/ifr/table_builder.h"
#include "engine/save.h"
#include "tests/engine/ifr/form_test.h"
#include "tests/support/engine_test.h"

namespace zentor {
namespace {

class FormSetUpdateTest : public FormTest {
 protected:
  void WriteForms(bool extraRow = false) {
    forms.Rewrite();
    ifr.Form(1, u"First", [&] {
      ifr.Numeric({u"Level", u"", forms.store.At(0)}, {.maximum = 99, .standard = 42});
      ifr.Goto({u"Second"}, {.formId = 2});
    });
    ifr.Form(2, u"Second", [&] {
      ifr.Goto({u"Third"}, {.formId = 3});
      if (extraRow) ifr.Info(u"Extra");
    });
    ifr.Form(3, u"Third", [] {});
  }

  void Publish() { ASSERT_EQ(forms.Publish(ifr), EFI_SUCCESS); }
  void Withdraw() { ASSERT_EQ(forms.Withdraw(), EFI_SUCCESS); }
  static uint64_t Count() { return StoredValue<uint64_t>(variables::kDynamicPageCount).value(); }
};

TEST_F(FormSetUpdateTest, ALateFormSetKeepsItsStoredValuesAndComesBackAfterRemoval) {
  ASSERT_EQ(RebuildSetupTables(), EFI_SUCCESS);
  forms.Store(0, {7});
  WriteForms();
  Publish();
  EXPECT_EQ(Count(), 0u);
  ApplyFormSetUpdates();
  EXPECT_EQ(GetQuestionNumber(kDynamicPageCountVariable, 0, 2), 1u);
  EXPECT_EQ(ValueOf(u"Level"), 7u);

  const PageRecord& first = forms.Page(1);
  Withdraw();
  ApplyFormSetUpdates();
  EXPECT_EQ(Count(), 0u);
  EXPECT_FALSE(first.IsPresent());
  EXPECT_EQ(SaveChangesNow(), EFI_SUCCESS);

  forms.Store(0, {9});
  Publish();
  ApplyFormSetUpdates();
  EXPECT_EQ(Count(), 1u);
  EXPECT_EQ(ValueOf(u"Level"), 9u) << "the store changed while its form set was away";
  Set(u"Level", 8);
  EXPECT_EQ(SaveChangesNow(), EFI_SUCCESS);
  EXPECT_EQ(forms.Stored()[0], std::byte{8});
}

TEST_F(FormSetUpdateTest, ALateFormSetWithoutStoredValuesStartsAtItsDefaults) {
  ASSERT_EQ(RebuildSetupTables(), EFI_SUCCESS);
  ASSERT_EQ(efi::DeleteVariable({forms.store.name, forms.store.guid}), EFI_SUCCESS);
  WriteForms();
  Publish();
  Publish();  // created and at once updated, as drivers with labels do
  ApplyFormSetUpdates();
  EXPECT_EQ(ValueOf(u"Level"), 42u);
  EXPECT_EQ(Count(), 1u);
}

TEST_F(FormSetUpdateTest, AFormSetThatCameAndWentLeavesNoTrace) {
  ASSERT_EQ(RebuildSetupTables(), EFI_SUCCESS);
  const size_t pages = gPageList.size();
  WriteForms();
  Publish();
  Withdraw();
  ApplyFormSetUpdates();
  EXPECT_EQ(gPageList.size(), pages);
  EXPECT_FALSE(FormSetUpdatesPending());
}

TEST_F(FormSetUpdateTest, UnchangedFormsKeepTheirPageNumbersAndEditsSurvive) {
  WriteForms();
  forms.Open();
  Set(u"Level", 9);
  const PageNumber first = forms.Page(1).number;
  const size_t pages = gPageList.size();

  WriteForms(true);
  Publish();
  Publish();
  ApplyFormSetUpdates();
  EXPECT_EQ(gPageList.size(), pages + 1);
  EXPECT_EQ(forms.Page(1).number, first);
  EXPECT_EQ(forms.Page(2).number, pages);
  EXPECT_EQ(forms.Page(3).number, first + 2);
  EXPECT_EQ(gPageList[first + 1]->formSet, nullptr);
  EXPECT_EQ(forms.Control(u"Second").targetPage, pages);
  EXPECT_EQ(forms.Control(u"Third").targetPage, first + 2);
  EXPECT_EQ(forms.Page(3).parent, pages);
  EXPECT_EQ(ValueOf(u"Level"), 9u);
  EXPECT_EQ(Count(), 1u);
}

TEST_F(FormSetUpdateTest, ARefreshIdRereadsItsQuestionUntilTheFormSetGoes) {
  constexpr Guid kGroup = "0A1B2C3D-3333-4222-8333-444455556666"_guid;
  LoadForm([&] { Byte(u"Live", 0, efi::kIfrQuestionCallback, [&] { ifr.RefreshOn(kGroup); }); });
  forms.Store(0, {3});
  efi::SignalEventGroup(kGroup);
  RefreshSignalledControls();
  EXPECT_EQ(ValueOf(u"Live"), 3u);

  const VariableIndex variable = forms.Control(u"Live").variable;
  forms.Rewrite();
  ifr.Form(1, u"First", [] {});
  Publish();
  ApplyFormSetUpdates();
  forms.Store(0, {4});
  efi::SignalEventGroup(kGroup);
  RefreshSignalledControls();
  EXPECT_EQ(GetQuestionNumber(variable, 0, 1), 3u);
}

}  // namespace
}  // namespace zentor
