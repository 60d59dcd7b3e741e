// The list of other drivers' form sets keeps its order while drivers replace their forms during a visit.
#include "board/form_driver.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

class ListedDriver : public board::FormDriver {
 public:
  ListedDriver(const char16_t* title, efi::Guid guid) : title_(title), guid_(guid) {}

  void PublishForms(bool extraRow = false) {
    board::IfrBuilder ifr({.guid = guid_, .title = title_, .help = u""});
    const board::VarStore store = ifr.BufferStore(1, guid_, "Listed", 1);
    ifr.Form(1, title_, [&] {
      ifr.CheckBox({u"Enabled", u"", store.At(0)});
      if (extraRow) ifr.Info(u"Extra");
    });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }

 private:
  const char16_t* title_;
  efi::Guid guid_;
};

ListedDriver gFirst(u"First Card", "6A0C2D4E-1B3F-4C5A-8D7E-9F0A1B2C3D01"_guid);
ListedDriver gSecond(u"Second Card", "6A0C2D4E-1B3F-4C5A-8D7E-9F0A1B2C3D02"_guid);
ListedDriver gThird(u"Third Card", "6A0C2D4E-1B3F-4C5A-8D7E-9F0A1B2C3D03"_guid);

class FormSetOrderTest : public SetupTest {
 protected:
  FormSetOrderTest() {
    machine.InstallBoard();
    for (ListedDriver* driver : {&gFirst, &gSecond, &gThird}) driver->PublishForms();
  }

  static std::vector<std::u16string> ListedOrder() {
    std::vector<std::pair<int, std::u16string>> rows;
    for (const char16_t* title : {u"First Card", u"Second Card", u"Third Card"}) {
      if (const auto text = FindText(title)) rows.emplace_back(text->bounds.top, title);
    }
    std::sort(rows.begin(), rows.end());
    std::vector<std::u16string> order;
    for (const auto& row : rows) order.push_back(row.second);
    return order;
  }
};

// A driver that is connected again comes back as a new package list; one that rewrites its first form has
// it parsed anew.
TEST_F(FormSetOrderTest, AReplacedFormSetKeepsItsPlaceInTheList) {
  EnterSetup();
  OpenTab(u"Advanced");
  Press(efi::ScanCode::kEnd);
  const std::vector<std::u16string> before = ListedOrder();
  ASSERT_EQ(before, (std::vector<std::u16string>{u"First Card", u"Second Card", u"Third Card"}));

  ASSERT_EQ(gFirst.Withdraw(), EFI_SUCCESS);
  ASSERT_EQ(gSecond.Withdraw(), EFI_SUCCESS);
  gSecond.PublishForms();
  gFirst.PublishForms();
  Settle();
  EXPECT_EQ(ListedOrder(), before) << "after new package lists";

  gFirst.PublishForms(true);
  Settle();
  EXPECT_EQ(ListedOrder(), before) << "after a changed form";

  ASSERT_EQ(gSecond.Withdraw(), EFI_SUCCESS);
  Settle();
  gSecond.PublishForms();
  Settle();
  EXPECT_EQ(ListedOrder(), before) << "after a form set that was away for a while";
}

}  // namespace
}  // namespace zentor
