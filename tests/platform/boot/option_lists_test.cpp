#include "base/byte_writer.h"
#include "engine/hii_strings.h"
#include "engine/value_cache.h"
#include "include/boot_flow.h"
#include "include/boot_order.h"
#include "include/languages.h"
#include "include/string_lookup.h"
#include "sim/variables.h"
#include "tests/platform/boot/boot_test.h"

namespace zentor {
namespace {

constexpr uint16_t M = 0xFFFF;
constexpr uint32_t kInactive = 0;

class OptionListsTest : public BootTest {
 protected:
  static Order Cached() { return ParseOrder(gValueCache[kBootOrderVariable]); }
  static void Choose(size_t slot, uint16_t value) {
    ASSERT_EQ(SetQuestionNumber(kBootOrderVariable, 2 * slot, 2, value), EFI_SUCCESS);
  }
  static Status Save() { return SaveBootOrder(gValueCache[kBootOrderVariable]); }
};

TEST_F(OptionListsTest, RewritesTheOrderWithEachOptionOnceAndActiveOnesFirst) {
  PutLoaders({kLoadOptionActive, kInactive, kLoadOptionActive, kLoadOptionActive});
  PutBootOrder({3, 9, 1, 3});
  PutVariable(Global(u"Driver0007"), LoadOption(kInactive, u"Off", Nowhere().bytes()));
  PutVariable(Global(u"Driver0008"), LoadOption(kLoadOptionActive, u"On", Nowhere().bytes()));
  LoadOptions();

  EXPECT_THAT(ReadBootOrder(), ElementsAre(3, 1, 4, 2));
  EXPECT_THAT(Cached(), ElementsAre(3, 1, 4, M));
  EXPECT_EQ(efi::ReadStoredValue<uint16_t>(variables::kBootOptionCount).value(), 4);
  EXPECT_THAT(ParseOrder(efi::ReadStored(variables::kDriverOrder).value()), ElementsAre(8, 7));
  EXPECT_EQ(efi::ReadStoredValue<uint16_t>(variables::kDriverOptionCount).value(), 2);
}

TEST_F(OptionListsTest, TakesOnlyWellFormedOptionsUnderTheirProperNames) {
  const Bytes good = LoadOption(kLoadOptionActive, u"Good", Nowhere().bytes());
  for (const auto* name : {u"BOOT000a", u"Boot000A", u"Boot00G1", u"Boot001", u"BootFFFE", u"BootFFFF"}) {
    PutVariable(Global(name), good);
  }
  PutVariable({u"Boot000A", variables::kBoardGuid}, good);
  PutVariable(Global(u"Boot0001"), ByteSpan(good).first(10));               // No end to the description.
  PutVariable(Global(u"Boot0002"), ByteSpan(good).first(good.size() - 1));  // The path runs past the end.
  PutVariable(Global(u"Boot0003"), LoadOption(kLoadOptionActive, u"", ByteWriter().U32(0x0101).bytes()));
  LoadOptions();

  EXPECT_THAT(ReadBootOrder(), testing::UnorderedElementsAre(0xA, 0xFFFE, 0xFFFF));
  EXPECT_EQ(gDisabledBootMarker, 0xFFFD);
}

TEST_F(OptionListsTest, AFastBootReadsOneOptionAndASaveKeepsTheOthers) {
  PutLoaders({kLoadOptionActive, kLoadOptionActive, kLoadOptionActive});
  PutBootOrder({2, 1, 2});
  ASSERT_EQ(WriteBootFlowVariable(BootFlow::kFastBoot), EFI_SUCCESS);
  LoadOptions();

  ASSERT_EQ(gBootOptionList.size(), 1u);
  EXPECT_EQ(gBootOptionList[0].number, 2);
  EXPECT_EQ(Save(), EFI_SUCCESS);
  EXPECT_THAT(ReadBootOrder(), ElementsAre(2, 1, 2));
}

TEST_F(OptionListsTest, HiddenOptionsStayAtTheTailWhenAskedTo) {
  constexpr uint32_t kHidden = kLoadOptionActive | kLoadOptionHidden;
  PutLoaders({kHidden, kLoadOptionActive, kHidden, kLoadOptionActive});
  gHideHiddenOptions = true;
  LoadOptions();
  EXPECT_THAT(ReadBootOrder(), ElementsAre(2, 4, 3, 1));
  EXPECT_EQ(GetBootDeviceName(0), nullptr);

  Choose(0, M);
  EXPECT_THAT(Cached(), ElementsAre(4, M, 3, 1));
}

TEST(OrderChange, FollowsTheChoiceInASlot) {
  const struct {
    Order before;
    size_t slot;
    uint16_t value;
    Order after;
  } cases[] = {
      {{1, 2, 3, M}, 1, M, {1, 3, M, M}}, {{1, 3, M, M}, 3, 2, {1, 3, 2, M}},
      {{1, 2, 3, M}, 3, 1, {2, 3, 1, M}}, {{1, 3, M, M}, 2, 3, {1, 3, M, M}},
      {{1, 3, M, M}, 0, 3, {3, 1, M, M}}, {{1, 3, M, M}, 0, 2, {2, 3, M, M}},
      {{M, 1, 2}, 0, 1, {M, 2, 1}},
  };
  for (auto [order, slot, value, after] : cases) {
    ChangeOrderSlot(order, slot, value, M);
    EXPECT_EQ(order, after) << value << " in slot " << slot;
  }
}

TEST_F(OptionListsTest, ASaveStoresTheActiveBitsAndListsEveryOption) {
  PutLoaders({kLoadOptionActive, kInactive, kLoadOptionActive});
  LoadOptions();
  Choose(0, M);
  Choose(2, 2);
  EXPECT_TRUE(IsBootDeviceDisabled(0, /*edited=*/true));
  EXPECT_FALSE(IsBootDeviceDisabled(0, /*edited=*/false));
  EXPECT_THAT(ApplyBootOrderChange(1, 6), IsEmpty());

  sim::OnVariableWrite(
      [](const auto& variable) { return variable.name == u"Boot0001" ? EFI_DEVICE_ERROR : EFI_SUCCESS; });
  EXPECT_EQ(Save(), EFI_DEVICE_ERROR);
  sim::OnVariableWrite(nullptr);
  EXPECT_EQ(Save(), EFI_SUCCESS);

  EXPECT_THAT(ReadBootOrder(), ElementsAre(3, 2, 1));
  EXPECT_FALSE(IsStoredActive(1));
  EXPECT_TRUE(IsStoredActive(2));
}

// Another driver writes the order through setup; the store takes it but cannot be read back at once.
TEST_F(OptionListsTest, AnOrderWrittenThatCannotBeReadBackIsShownAndSavedAsWritten) {
  PutLoaders({kLoadOptionActive, kInactive, kLoadOptionActive});
  LoadOptions();
  static bool written = false;
  sim::OnVariableWrite([](const efi::VariableName& variable) {
    written = written || variable.name == variables::kBootOrder.name;
    return EFI_SUCCESS;
  });
  sim::FailVariableReads([](const efi::VariableName& variable) {
    return written && variable.name == variables::kBootOrder.name ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  EXPECT_EQ(WriteVariableByIndex(kBootOrderVariable, ByteWriter().U16(3).U16(2).U16(1).Take()), EFI_SUCCESS);
  sim::FailVariableReads(nullptr);
  sim::OnVariableWrite(nullptr);
  ASSERT_TRUE(written);
  EXPECT_THAT(Cached(), ElementsAre(3, M, 1));
  EXPECT_EQ(Save(), EFI_SUCCESS);
  EXPECT_THAT(ReadBootOrder(), ElementsAre(3, 2, 1));
}

TEST_F(OptionListsTest, ADeletionIsUndoneByADiscardAndMadeGoodByASave) {
  PutLoaders({kLoadOptionActive, kInactive, kLoadOptionActive});
  LoadOptions();
  const BoxRecorder boxes;

  ASSERT_EQ(DeleteBootOption(1), EFI_SUCCESS);
  EXPECT_THAT(boxes.texts, ElementsAre(u"Boot Option Deleted Successfully"));
  EXPECT_EQ(GetQuestionNumber(kBootOptionCountVariable, 0, 2), 2u);
  ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
  EXPECT_EQ(*GetBootDeviceName(0), u"Option 1");

  ASSERT_EQ(DeleteBootOption(2), EFI_SUCCESS);
  EXPECT_THAT(Cached(), ElementsAre(1, 3));
  EXPECT_EQ(Save(), EFI_SUCCESS);
  EXPECT_THAT(ReadBootOrder(), ElementsAre(1, 3));
  EXPECT_TRUE(efi::ReadStored(Global(u"Boot0001")).found());
  EXPECT_TRUE(efi::ReadStored(Global(u"Boot0002")).absent());
}

TEST_F(OptionListsTest, LanguagesComeFromTheCodesElseTheCurrentOneElseEnglish) {
  machine.LoadDriver();
  const auto codes = [] {
    LoadPlatformLanguages();
    std::string all;
    for (const LanguageRecord& language : gLanguageList) all += language.code + " ";
    return all;
  };
  const efi::VariableName list = Global(u"PlatformLangCodes");
  ASSERT_EQ(efi::WriteVariable(list, efi::kBsRt, ByteWriter().Ascii("en-US;;de-DE").bytes()), EFI_SUCCESS);
  EXPECT_EQ(codes(), "en-US de-DE ");
  EXPECT_EQ(gLanguageList[0].name, u"English");

  ASSERT_EQ(efi::DeleteVariable(list), EFI_SUCCESS);
  PutVariable(variables::kLanguage, ByteWriter().Asciiz("fr-FR").bytes());
  EXPECT_EQ(codes(), "fr-FR ");
  ASSERT_EQ(efi::DeleteVariable(variables::kLanguage), EFI_SUCCESS);
  EXPECT_EQ(codes(), "en-US ");
}

// A language that setup has no strings of goes by its code, also once strings were added in it; one that
// setup has under a longer tag goes by that one's name.
TEST_F(OptionListsTest, ALanguageWithoutANameOfItsOwnGoesByItsCode) {
  machine.LoadDriver();
  const efi::VariableName list = Global(u"PlatformLangCodes");
  ASSERT_EQ(efi::WriteVariable(list, efi::kBsRt, ByteWriter().Ascii("en-US;it-IT;fr").bytes()), EFI_SUCCESS);
  for (const char* build : {"first", "second"}) {
    LoadPlatformLanguages();
    std::vector<std::u16string> names;
    for (const LanguageRecord& language : gLanguageList) names.push_back(language.name);
    EXPECT_THAT(names, ElementsAre(u"English", u"it-IT", u"Français")) << build;
  }
}

// POST builds the list twice. A name that is there already keeps its string; a new language gets one.
TEST_F(OptionListsTest, BuildingTheLanguagesAgainKeepsTheNamesThatWereAdded) {
  machine.LoadDriver();
  const efi::VariableName list = Global(u"PlatformLangCodes");
  ASSERT_EQ(efi::WriteVariable(list, efi::kBsRt, ByteWriter().Ascii("en-US;fr-FR").bytes()), EFI_SUCCESS);
  LoadPlatformLanguages();
  const uint16_t english = gLanguageList[0].nameId;
  ASSERT_NE(english, kNoHiiString);
  LoadPlatformLanguages();
  EXPECT_EQ(gLanguageList[0].nameId, english);

  ASSERT_EQ(efi::WriteVariable(list, efi::kBsRt, ByteWriter().Ascii("de-DE;en-US").bytes()), EFI_SUCCESS);
  LoadPlatformLanguages();
  EXPECT_EQ(gLanguageList[1].nameId, english);
  const LanguageRecord& added = gLanguageList[0];
  EXPECT_NE(added.nameId, english);
  for (const char* language : {"en-US", "fr-FR", "de-DE"}) {
    EXPECT_EQ(GetHiiString(kOwnHiiHandle, english, language), u"English");
    EXPECT_EQ(GetHiiString(kOwnHiiHandle, added.nameId, language), added.name);
  }
}

}  // namespace
}  // namespace zentor
