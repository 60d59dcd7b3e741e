#include "frontend/pages/easy/boot_priority.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/layouts/easy_page.h"
#include "engine/value_cache.h"
#include "frontend/boot_device_class.h"
#include "frontend/item_update.h"
#include "frontend/pages/easy_page.h"
#include "gui/containers/drag_list_container.h"
#include "include/boot_options.h"

namespace zentor {
namespace {

using namespace layouts::easy_page;

// In screen pixels.
struct ColumnHeights {
  int tuningPanel;
  int bootPanelY;
  int bootPanel;
  int bootList;
};
constexpr ColumnHeights kNormalColumn = {
    .tuningPanel = 228, .bootPanelY = 230, .bootPanel = 311, .bootList = 245};
constexpr ColumnHeights kExpandedColumn = {
    .tuningPanel = 0, .bootPanelY = 0, .bootPanel = 541, .bootList = 473};

std::vector<uint16_t> gEasyBootOrder;  // the shown options after the last drop

// The entries of the cached order, in place.
std::vector<MutableByteSpan> CachedBootOrderSlots() {
  std::vector<MutableByteSpan> slots;
  MutableByteSpan order = CachedVariableBytes(variables::kBootOrder);
  for (; order.size() >= sizeof(uint16_t); order = order.subspan(sizeof(uint16_t))) {
    slots.push_back(order.first(sizeof(uint16_t)));
  }
  return slots;
}

uint16_t NumberIn(ByteSpan slot) { return static_cast<uint16_t>(LoadLittleEndian(slot)); }

NodeId RowLayoutOf(const BootOptionRecord& option) {
  switch (BootOptionDeviceClass(option)) {
    case BootDeviceClass::kFloppy: return kFloppyRow;
    case BootDeviceClass::kCdRom: return kOpticalRow;
    case BootDeviceClass::kUsb: return kUsbRow;
    default: return kDiskRow;
  }
}

void ResetScroll() {
  if (auto* list = gEasyPageTree[kBootList].Widget<CDragListContainer>()) list->ResetScroll();
}

}  // namespace

// An order that could not be read is not an empty one: the list says so, and has no entry to drag. It is
// tried once more each time the list is built.
void BuildBootPriorityList() {
  gEasyBootOrder.clear();
  SetupItemNode& list = gEasyPageTree[kBootList];
  RemoveChildNodes(list);
  const bool unreadable = Failed(ReadAgainIfUnreadable(kBootOrderVariable));
  SetItemState(gEasyPageTree[kBootListNote], unreadable ? DisplayState::kNormal : DisplayState::kHidden);
  for (const ByteSpan slot : CachedBootOrderSlots()) {
    const BootOptionRecord* option = FindBootOption(NumberIn(slot));
    if (!option || option->hidden()) continue;
    const PageRow row = {RowLayoutOf(*option),        kBootList, GUI_TYPE_BUTTON, {}, {},
                         {.argument = option->number}};
    AppendRow(list, row, kLayout).item.value = option->description;
  }
  ApplyUpdateLevels(list);
  ResetScroll();
}

void OnBootPriorityListEvent(SetupItemData&, const GuiValue& order) { gEasyBootOrder = order.Ids(); }

// The entries that the list does not show keep their places.
void ApplyEasyBootOrder() {
  const std::vector<uint16_t> order = std::exchange(gEasyBootOrder, {});
  std::vector<MutableByteSpan> slots = CachedBootOrderSlots();
  std::erase_if(slots,
                [&](ByteSpan slot) { return std::count(order.begin(), order.end(), NumberIn(slot)) == 0; });
  if (slots.size() != order.size()) return;  // the cached order was replaced after the drop
  for (size_t i = 0; i < slots.size(); ++i) StoreLittleEndian(slots[i], order[i]);
}

void OnSwitchAllButton() {
  SetupItemNode& tuningPanel = gEasyPageTree[kTuningPanel];
  const bool expand = tuningPanel.item.displayState != DisplayState::kHidden;
  const ColumnHeights& heights = expand ? kExpandedColumn : kNormalColumn;

  SetItemState(tuningPanel, expand ? DisplayState::kHidden : DisplayState::kNormal);
  tuningPanel.view->SetHeight(heights.tuningPanel);
  gEasyPageTree[kBootPanel].view->SetY(heights.bootPanelY);
  gEasyPageTree[kBootPanel].view->SetHeight(heights.bootPanel);
  gEasyPageTree[kBootList].view->SetHeight(heights.bootList);
  ResetScroll();
}

}  // namespace zentor
