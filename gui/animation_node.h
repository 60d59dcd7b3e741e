// Deferred work: a node that is marked, however often, runs once at the end of the loop's pass.
// The views' change delegates are such nodes.
#pragma once

#include <functional>

#include "base/ref.h"

namespace zentor {

class CAnimationNode : public RefCounted {
 public:
  explicit CAnimationNode(std::function<void()> step);
  ~CAnimationNode() override;

  void MarkPending();
  void Cancel() { pending_ = false; }

 private:
  friend class CAnimationNodeList;

  std::function<void()> step_;
  bool pending_ = false;
  CAnimationNode* previous_ = nullptr;
  CAnimationNode* next_ = nullptr;
};

class CAnimationNodeList {
 public:
  static CAnimationNodeList& GetInstance();

  // Runs the marked nodes, the most recently made first, until none is marked.
  void RunPending();

 private:
  friend class CAnimationNode;

  bool pending_ = false;
  CAnimationNode* head_ = nullptr;
};

}  // namespace zentor
