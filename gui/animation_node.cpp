#include "gui/animation_node.h"

#include <utility>

namespace zentor {

CAnimationNode::CAnimationNode(std::function<void()> step) : step_(std::move(step)) {
  next_ = std::exchange(CAnimationNodeList::GetInstance().head_, this);
  if (next_) next_->previous_ = this;
}

CAnimationNode::~CAnimationNode() {
  (previous_ ? previous_->next_ : CAnimationNodeList::GetInstance().head_) = next_;
  if (next_) next_->previous_ = previous_;
}

void CAnimationNode::MarkPending() {
  pending_ = true;
  CAnimationNodeList::GetInstance().pending_ = true;
}

CAnimationNodeList& CAnimationNodeList::GetInstance() {
  static CAnimationNodeList instance;
  return instance;
}

void CAnimationNodeList::RunPending() {
  while (std::exchange(pending_, false)) {
    // Held, so that a step may destroy any node, its own included.
    for (Ref<CAnimationNode> node(head_); node; node = Ref<CAnimationNode>(node->next_)) {
      if (std::exchange(node->pending_, false)) node->step_();
    }
  }
}

}  // namespace zentor
