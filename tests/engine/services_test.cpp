// Hooks, key mapping and the string services.
#include "base/scoped_value.h"
#include "data/string_ids.h"
#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "tests/support/engine_test.h"

namespace zentor {
namespace {

using efi::ScanCode;

std::string gCalls;
template <char kName>
void Note() {
  gCalls += kName;
}

TEST(Hooks, HandlersRunInOrderAndTheDefaultOnlyForAnAbsentHook) {
  const HookHandler three[] = {Note<'a'>, Note<'b'>, Note<'c'>};
  const HookEntry table[] = {{HOOK_TIMEOUT_TICK, three}, {HOOK_VALUE_CHANGED}};
  const ScopedValue replaced(gHookTable, table);
  for (HookId id : {HOOK_TIMEOUT_TICK, HOOK_VALUE_CHANGED, HOOK_ENTER_SETUP}) InvokeHook(id, Note<'D'>);
  EXPECT_EQ(gCalls, "abcD");
  EXPECT_EQ(MapPointerToAction(ClickType::kRightClick), KEY_ACTION_ESC);
}

TEST(Hooks, TheTableListsEveryHookOnceAndInOrder) {
  auto expected = static_cast<uint32_t>(HOOK_QUIET_BOOT_SCREEN);
  for (const HookEntry& entry : gHookTable) EXPECT_EQ(entry.id, static_cast<HookId>(expected++));
  EXPECT_EQ(gHookTable.back().id, HOOK_RESERVED_27);
}

TEST(Keys, ModifiersDecideTheAction) {
  const struct {
    ScanCode scanCode;
    char16_t character;
    uint32_t modifiers;
    KeyAction action;
  } cases[] = {
      {{}, u'\t', 0, KEY_ACTION_TAB},
      {{}, u'\t', efi::kRightShift, KEY_ACTION_SHIFT_TAB},
      {{}, u'\t', efi::kLeftShift | efi::kLeftControl, KEY_ACTION_NONE},
      {{}, u'k', 0, KEY_ACTION_LETTER_K},
      {{}, u'K', efi::kLeftShift, KEY_ACTION_LETTER},
      {{}, u'7', 0, KEY_ACTION_DIGIT},
      {{}, u'+', 0, KEY_ACTION_PLUS},
      {{}, u'+', efi::kLeftShift, KEY_ACTION_NONE},
      {ScanCode::kEscape, 0, 0, KEY_ACTION_ESC},
      {ScanCode::kLeft, 0, efi::kLeftAlt, KEY_ACTION_NONE},
  };
  for (const auto& [scanCode, character, modifiers, action] : cases) {
    EXPECT_EQ(MapKeyToAction({static_cast<uint16_t>(scanCode), character, efi::kShiftStateValid | modifiers}),
              action)
        << int{character} << ' ' << modifiers;
  }
}

using Strings = EngineTest;

TEST_F(Strings, AreFoundInAnyLanguageAndMeasuredByTheirGlyphs) {
  machine.LoadDriver();
  const uint16_t englishOnly = SetHiiString(kOwnHiiHandle, 0, "en-US", u"English");
  gPlatformLangCache = "fr-FR";
  EXPECT_EQ(GetHiiString(kOwnHiiHandle, englishOnly), u"English");
  EXPECT_NE(GetHiiString(StringId::kEnterPassword), u"Enter Password");
  EXPECT_EQ(FindHiiString(kOwnHiiHandle, 0xFFF0), std::nullopt);

  const uint16_t id = AddHiiStringAllLanguages(kOwnHiiHandle, u"added");
  for (const char* language : {"en-US", "ja-JP", "xx"})
    EXPECT_EQ(GetHiiString(kOwnHiiHandle, id, language), u"added");

  EXPECT_EQ(GetTextDisplayWidth(u"12345678"), 152);
  EXPECT_EQ(GetTextDisplayWidth(u"語"), 38);
  TextImage image;
  ASSERT_EQ(RenderHiiStringImage(u"1234", {.red = 255}, {}, image), EFI_SUCCESS);
  EXPECT_EQ(std::pair(image.width, image.height), std::pair(size_t{32}, size_t{19}));
}

TEST(ColorEscapes, GiveTheirFieldsAndTheirEnd) {
  using Fields = std::tuple<size_t, std::optional<uint8_t>, std::optional<uint8_t>, std::optional<uint8_t>>;
  const std::pair<const char16_t*, std::optional<Fields>> cases[] = {
      {u"\x1b[37;44mtext", Fields{7, 37, {}, 44}},
      {u"\x1b[1;31;44m", Fields{9, 1, 31, 44}},
      {u"\x1b[;45;m", Fields{6, 255, 45, 255}},
      {u"\x1b[m", Fields{2, {}, {}, {}}},
      {u"\x1b[1;31;44;0m", {}},
      {u"\x1b[37", {}},
  };
  for (const auto& [text, expected] : cases) {
    const auto escape = ParseColorEscape(text);
    EXPECT_EQ(escape ? std::optional(Fields{escape->end, escape->first, escape->second, escape->last})
                     : std::nullopt,
              expected);
  }
}

}  // namespace
}  // namespace zentor
