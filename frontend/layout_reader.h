// Reads the groups of a layout table into the nodes of a tree, scaling them from the design space to the
// screen.
#pragma once

#include "data/layouts/style.h"

namespace zentor {

struct SetupItemNode;

LayoutPropertyList ReadLayoutGroup(const Style& style);

// A node without a group in the table keeps its properties. Every node is marked to be rebuilt; new
// properties reach a control only when it is created.
void ApplyLayoutTable(SetupItemNode& root, LayoutTable table);

}  // namespace zentor
