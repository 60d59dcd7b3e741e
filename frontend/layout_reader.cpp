/*
 * Turns layout groups into the property lists of nodes, matching a node to its group by layoutId
 * and scaling lengths horizontally or vertically by property.
 */
#include "frontend/layout_reader.h"

#include <algorithm>

#include "frontend/item_tree.h"
#include "gui/design_space.h"

namespace zentor {
namespace {

// A property not listed here passes unscaled, so a new one that holds a length has to be added to
// the group of its axis. Text size follows the vertical scale, icon size the horizontal one.
LayoutValue ScaledValue(const Style::Entry& entry) {
  const int length = static_cast<int>(entry.value);
  switch (entry.id) {
    case GUI_PROP_X:
    case GUI_PROP_WIDTH:
    case GUI_PROP_INNER_X:
    case GUI_PROP_TEXT_X:
    case GUI_PROP_TEXT_RIGHT_INSET:
    case GUI_PROP_ICON_SIZE:
    case GUI_PROP_LABEL_WIDTH:
    case GUI_PROP_LABEL_X:
    case GUI_PROP_CHART_WIDTH:
    case GUI_PROP_CHART_INSET_X:
    case GUI_PROP_DROP_BUTTON_WIDTH:
    case GUI_PROP_COLUMN_WIDTH: return ScaleX(length);
    case GUI_PROP_Y:
    case GUI_PROP_HEIGHT:
    case GUI_PROP_INNER_Y:
    case GUI_PROP_TEXT_SIZE:
    case GUI_PROP_FIXED_HEIGHT:
    case GUI_PROP_LABEL_Y:
    case GUI_PROP_CHART_HEIGHT:
    case GUI_PROP_CHART_INSET_Y:
    case GUI_PROP_DROP_BUTTON_HEIGHT:
    case GUI_PROP_COLUMN_HEIGHT: return ScaleY(length);
    default: return entry.value;
  }
}

}  // namespace

LayoutPropertyList ReadLayoutGroup(const Style& style) {
  LayoutPropertyList properties;
  // Room for one more than the entries, as the font is kept apart from them.
  properties.reserve(style.entries().size() + 1);
  if (style.font()) properties.push_back({GUI_PROP_FONT, *style.font()});
  for (const Style::Entry& entry : style.entries()) properties.push_back({entry.id, ScaledValue(entry)});
  return properties;
}

void ApplyLayoutTable(SetupItemNode& root, LayoutTable table) {
  ForEachNode(root, [table](SetupItemNode& node) {
    node.RaiseUpdateLevel(UpdateLevel::kRebuild);
    const auto group = std::find_if(table.begin(), table.end(),
                                    [&](const LayoutGroup& group) { return group.id == node.layoutId; });
    // The group's list replaces the old one as a whole; nothing is merged.
    if (group != table.end()) node.properties = ReadLayoutGroup(group->style);
  });
}

}  // namespace zentor
