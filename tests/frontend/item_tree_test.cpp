// The builder of page tables, the scaling of layouts, and the numbering of a template's rows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/layout_reader.h"
#include "frontend/page_rows.h"
#include "frontend/template_controls.h"
#include "gui/design_space.h"

namespace zentor {
namespace {

// The child's own id is not in the list of rows to leave out: it has to vanish because its parent
// did. The same tree is built twice, so the second build must also drop the nodes of the first.
TEST(ItemTreeTest, ARowThatIsLeftOutTakesItsDescendantsAlong) {
  enum : NodeId { kRoot = 1, kPanel, kInside, kBeside };
  constexpr PageRow kRows[] = {
      {kRoot, kNoNode, GUI_TYPE_PAGE_CONTAINER},
      {kPanel, kRoot, GUI_TYPE_PANEL_CONTAINER},
      {kInside, kPanel, GUI_TYPE_BUTTON},
      {kBeside, kRoot, GUI_TYPE_BUTTON},
  };
  ItemTree tree;
  tree.Build(kRows, {});
  EXPECT_EQ(tree[kInside].parent, &tree[kPanel]);

  constexpr NodeId kWithout[] = {kPanel};
  tree.Build(kRows, {}, kWithout);
  EXPECT_EQ(FindNodeById(*tree.root(), kInside), nullptr);
  EXPECT_THAT(tree->children, testing::ElementsAre(&tree[kBeside]));
}

TEST(LayoutReaderTest, LengthsAreScaledAlongTheirAxisAndCutTowardZero) {
  // Widths shrink by 0.78125 and heights grow by 4/3. So -10 becomes -7.8 and is cut to -7, not
  // -8, and 786 becomes 1048. The text size follows the height, 15 to 20, and the spacing of 30 is
  // left as it is.
  gDesignSpaceScale = {800.0f / 1024, 1024.0f / 768};
  std::vector<int> values;
  for (const LayoutProperty& property : ReadLayoutGroup(Box(-10, -1, 1024, 786).Spacing(30).TextSize(15))) {
    values.push_back(property.value.Int());
  }
  EXPECT_THAT(values, testing::ElementsAre(-7, -1, 800, 1048, 30, 20));
}

TEST(TemplateControlsTest, OnlyTheNumberIsPutIntoADriversPrompt) {
  // Only the first number placeholder is replaced, and its width is ignored: %02d gives 3, not 03.
  // The rest, such as %s, %n or a lone percent sign at the end, stays plain text, so a driver's
  // prompt is never run as a format.
  const std::pair<std::u16string_view, std::u16string_view> kCases[] = {
      {u"Boot Option #%d", u"Boot Option #3"},
      {u"%s %n slot %02d of %d", u"%s %n slot 3 of %d"},
      {u"100%", u"100%"},
  };
  for (const auto& [prompt, numbered] : kCases) EXPECT_EQ(InsertInstanceNumber(prompt, 3), numbered);
}

}  // namespace
}  // namespace zentor
