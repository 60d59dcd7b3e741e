#include "frontend/item_tree.h"

#include <utility>

#include "frontend/control_factory.h"
#include "frontend/page_display.h"

namespace zentor {

SetupItemNode::~SetupItemNode() {
  ForgetNode(*this);
  RemoveChildNodes(*this);
  ReleaseNodeWidgets(*this);
}

const SetupItemNode& SetupItemNode::Root() const { return parent ? parent->Root() : *this; }

SetupItemNode& AppendChildNode(SetupItemNode& parent, Ref<SetupItemNode> child) {
  child->parent = &parent;
  return *parent.children.emplace_back(std::move(child));
}

// A running handler may keep the node alive for a while, so it is cut off here and not left to its
// destructor.
static void Detach(SetupItemNode& child) {
  ReleaseNodeWidgets(child);
  child.parent = nullptr;
}

void RemoveChildNode(SetupItemNode& parent, SetupItemNode& child) {
  if (child.parent != &parent) return;
  const Ref<SetupItemNode> removed(&child);
  Detach(child);
  std::erase(parent.children, removed);
}

void RemoveChildNodes(SetupItemNode& parent) {
  for (const auto& child : std::exchange(parent.children, {})) Detach(*child);
}

SetupItemNode* FindNodeById(SetupItemNode& root, NodeId id) {
  for (const auto& child : root.children) {
    if (child->id == id) return child.get();
    if (SetupItemNode* found = FindNodeById(*child, id)) return found;
  }
  return nullptr;
}

SetupItemNode* FindNodeByItem(const SetupItemData* item, SetupItemNode& root) {
  if (&root.item == item) return &root;
  for (const auto& child : root.children) {
    if (SetupItemNode* found = FindNodeByItem(item, *child)) return found;
  }
  return nullptr;
}

}  // namespace zentor
