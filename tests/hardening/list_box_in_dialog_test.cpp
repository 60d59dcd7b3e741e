// A list box in a modal dialog that is not the list pop-up reports its rows, and the dialog goes on.
#include "gui/controls/list_box.h"
#include "gui/controls/list_item.h"
#include "include/list_popup_state.h"
#include "tests/gui/controls/controls_test.h"

namespace zentor {
namespace {

class ListBoxInDialogTest : public ControlsTest {
 protected:
  CListBox* list = MakeInput<CListBox>(theme::WithListRows(theme::kField).Box(10, 10, 300, 0));
};

TEST_F(ListBoxInDialogTest, ARowChosenInAnyOtherDialogIsReportedAndTheDialogStays) {
  Give(list, GUI_VALUE_OPTION, 0, GuiOptionList{{u"Drive A", u"Drive B", u"Drive C"}});
  gModalDialogActive = true;
  Focus(list);
  Press({ScanCode::kDown, sim::kEnter});
  Click(list->GetRows()[2]->GetView());
  EXPECT_THAT(TakeActivations(), ElementsAre(1, 2));
  EXPECT_FALSE(gListPopupChosen);

  gListPopupActive = true;
  Press(ScanCode::kUp);
  Press(sim::kEnter);
  EXPECT_TRUE(gListPopupChosen);
  EXPECT_EQ(gListPopupResult, list->GetCursor());
  EXPECT_THAT(TakeActivations(), IsEmpty());
}

}  // namespace
}  // namespace zentor
