#include "engine/setup_data.h"

#include "efi/handles.h"
#include "efi/protocols/hii.h"
#include "engine/ifr/conditions.h"
#include "engine/ifr/table_builder.h"
#include "engine/page_history.h"
#include "include/passwords.h"
#include "include/protocols/engine_service.h"
#include "include/protocols/post_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/folders.h"

namespace zentor {
namespace {

using SetupData = EngineTest;

TEST_F(SetupData, TheEntryPointInstallsItsProtocolsAndTheFixedVariables) {
  machine.LoadDriver();
  EXPECT_TRUE(efi::Locate<PostManagerProtocol>() && efi::Locate<EngineServiceProtocol>() &&
              efi::Locate<LogoProtocol>());
  EXPECT_EQ(efi::HandlesWith<efi::FormBrowser2>(), efi::HandlesWith<PostManagerProtocol>());

  using namespace variables;
  const std::pair<efi::VariableName, VariableIndex> fixed[] = {
      {kBoardSetup, kBoardSetupVariable},
      {kLanguage, kLanguageVariable},
      {kBootTimeout, kBootTimeoutVariable},
      {kSpecialControlTexts, kSpecialControlTextsVariable},
      {kEngineSetup, kEngineSetupVariable},
      {kHddSecurity, kHddSecurityVariable},
      {kBootOrder, kBootOrderVariable},
      {kLegacyOrder, kLegacyOrderVariable},
      {kDeleteBootOption, kDeleteBootOptionVariable},
      {kBootOptionCount, kBootOptionCountVariable},
      {kBootDeviceCount, kBootDeviceCountVariable},
      {kLanguageList, kLanguageListVariable},
      {kLegacyGroupCount, kLegacyGroupCountVariable},
      {kLegacyDeviceCount, kLegacyDeviceCountVariable},
      {kDynamicPageCount, kDynamicPageCountVariable},
      {kDriverOptionCount, kDriverOptionCountVariable},
      {kDriverOrder, kDriverOrderVariable},
      {kDeleteDriverOption, kDeleteDriverOptionVariable}};
  for (const auto& [variable, index] : fixed) EXPECT_EQ(FindVariableByName(variable), index);
}

TEST_F(SetupData, AFailedEntryLeavesNoProtocolBehind) {
  machine.InstallBoard();
  gBS->RegisterProtocolNotify = [](const Guid*, efi::EventHandle, void**)
                                    EFIAPI { return EFI_OUT_OF_RESOURCES; };
  machine.LoadDriver();
  ASSERT_FALSE(gValueCache.empty());
  EXPECT_FALSE(efi::Locate<PostManagerProtocol>() || efi::Locate<EngineServiceProtocol>() ||
               efi::Locate<LogoProtocol>() || efi::Locate<efi::FormBrowser2>());
}

auto Describe(const ControlRecord& c) {
  const std::u16string& variable = gVariableList[c.variable].name;
  return std::tuple(c.type, variable, c.questionId, c.promptId, c.helpId, c.page, c.targetPage, c.ordinal,
                    c.scopeOpcodeCount, c.accessClass, c.readOnly, c.hasCallback, c.resetRequired,
                    c.refreshInterval, c.question.offset(), c.condition.offset(), c.standardDefault,
                    c.manufacturingDefault);
}

// The engine's own parser is the judge of the compiler.
TEST_F(SetupData, CompiledPagesEqualThoseParsedAtRunTime) {
  OpenSettings();
  const auto describeAll = [] {
    std::vector<decltype(Describe({}))> controls;
    std::vector<std::tuple<uint16_t, uint16_t, PageNumber>> pages;
    for (const auto& page : std::span(gPageList).subspan(1)) {
      pages.emplace_back(page->formId, page->titleId, page->parent);
      for (const auto& control : page->controls) controls.push_back(Describe(*control));
    }
    return std::pair(pages, controls);
  };
  const auto [compiledPages, compiled] = describeAll();
  ASSERT_GT(compiled.size(), 100u);
  ASSERT_EQ(gSetupDataBlob.pageGroups[1].packageLength, gFormSetList[0].package->size());

  ++gSetupDataBlob.pageGroups[1].packageLength;
  ASSERT_EQ(RebuildSetupTables(), EFI_SUCCESS);
  const auto [parsedPages, parsed] = describeAll();
  EXPECT_EQ(compiledPages, parsedPages);
  ASSERT_EQ(compiled.size(), parsed.size());
  for (size_t i = 0; i < parsed.size(); ++i) ASSERT_EQ(compiled[i], parsed[i]);
}

TEST_F(SetupData, SecuritySettingsAreClosedToTheUserLevel) {
  OpenSettings();
  for (const auto* prompt :
       {u"Administrator Password", u"Password Check", u"Secure Boot Control", u"Launch CSM",
        u"Security Device Support", u"Restore User Defaults", u"Driver"}) {
    gAccessLevel = ACCESS_LEVEL_USER;
    EXPECT_EQ(GetControlConditionState(Control(prompt)), ConditionState::kGrayedOut);
    gAccessLevel = ACCESS_LEVEL_ADMIN;
    EXPECT_EQ(GetControlConditionState(Control(prompt)), ConditionState::kNone);
  }
}

TEST_F(SetupData, ATruncatedBlobIsRefused) {
  const Bytes blob = ReadHostFile(BuildPath("data/setup_data.bin"));
  EXPECT_TRUE(ParseSetupData(blob));
  for (size_t size : {size_t{0}, size_t{67}, blob.size() / 2, blob.size() - 8}) {
    EXPECT_FALSE(ParseSetupData(ByteSpan(blob).first(size))) << size;
  }
}

TEST_F(SetupData, GoingBackInThePageHistoryForgetsTheLaterPages) {
  OpenSettings();
  for (PageNumber page = 1; page <= 5; ++page) PushPageHistory(page - 1, page);
  EXPECT_EQ(FindPageInHistory(5), 4);
  EXPECT_EQ(FindPageInHistory(1), std::nullopt);
  PushPageHistory(5, 2);
  EXPECT_EQ(FindPageInHistory(2), 1);
  EXPECT_EQ(FindPageInHistory(3), std::nullopt);
}

}  // namespace
}  // namespace zentor
