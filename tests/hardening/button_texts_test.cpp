// The two labels of a push button: the one at rest and the one under the pointer.
#include "data/string_ids.h"
#include "gui/controls/button.h"
#include "include/string_lookup.h"
#include "tests/gui/controls/controls_test.h"

namespace zentor {
namespace {

using ButtonTest = ControlsTest;

TEST_F(ButtonTest, ShowsItsHoverTextOnlyWhileThePointerIsOverIt) {
  auto* button = MakeInput<CButton>(theme::kButton.At(10, 10));
  button->SetNormalText(u"Rest");
  button->SetHoverText(kOwnHiiHandle, static_cast<uint16_t>(StringId::kPickerSet));
  Settle();
  EXPECT_EQ(button->GetLabel().GetText(), u"Rest");
  ASSERT_TRUE(FindText(u"Rest"));

  // Five pixels in from the view's top left corner, in screen coordinates, because the pointer
  // moves over the screen and not within the view.
  const int x = button->GetView()->GetScreenX() + 5, y = button->GetView()->GetScreenY() + 5;
  MoveTo(x, y);
  EXPECT_EQ(button->GetLabel().GetText(), u"Set");
  EXPECT_TRUE(FindText(u"Set"));
  Focus(button);
  EXPECT_EQ(button->GetLabel().GetText(), u"Set") << "hovered and focused";
  // The focus was given while the pointer was over the button, and must not hold the hover text
  // once the pointer leaves.
  MoveTo(900, 700);
  EXPECT_EQ(button->GetLabel().GetText(), u"Rest");

  // SetHoverText is not called for this one, so hovering has no second text to switch to and must
  // not blank the label.
  auto* plain = MakeInput<CButton>(theme::kButton.At(10, 100));
  plain->SetNormalText(kOwnHiiHandle, static_cast<uint16_t>(StringId::kCancel));
  MoveTo(plain->GetView()->GetScreenX() + 5, plain->GetView()->GetScreenY() + 5);
  EXPECT_EQ(plain->GetLabel().GetText(), u"Cancel") << "no hover text: the label stays";
}

}  // namespace
}  // namespace zentor
