#include "gui/focus_chain.h"

#include <algorithm>
#include <iterator>

#include "gui/application.h"
#include "gui/screen_manager.h"
#include "gui/view.h"

namespace zentor {
namespace {

template <typename Iterator>
CView* FirstView(Iterator begin, Iterator end, bool enabledOnly) {
  const auto found =
      std::find_if(begin, end, [=](const auto& node) { return node.view && (node.enabled || !enabledOnly); });
  return found == end ? nullptr : found->view.get();
}

}  // namespace

std::vector<CFocusChain::Node>::iterator CFocusChain::NodeOf(const CView* view) {
  return std::find_if(nodes_.begin(), nodes_.end(),
                      [view](const Node& node) { return view && node.view == view; });
}

void CFocusChain::DropDeadNodes() {
  std::erase_if(nodes_, [](const Node& node) { return !node.view; });
}

void CFocusChain::OnKey(KeyAction action) {
  if (!current_) {
    if (CView* view = CScreenManager::GetInstance().defaultKeyView) view->OnKey(action);
    return;
  }
  CView* focused = current_;
  const auto pin = focused->Pin();
  CView* neighbour =
      focused->GetKeyToNeighbour() ? FirstView(NodeOf(focused) + 1, nodes_.end(), false) : nullptr;
  if ((neighbour ? neighbour : focused)->OnKey(action)) return;
  for (CView* ancestor = focused->GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    if (ancestor->OnKey(action)) return;
  }
}

void CFocusChain::AddView(CView* view, bool enabled) {
  if (const auto node = NodeOf(view); node != nodes_.end()) {
    node->enabled = enabled;
    return;
  }
  DropDeadNodes();
  nodes_.push_back({view, enabled});
}

void CFocusChain::InsertAfter(CView* anchor, std::span<CView* const> views) {
  if (NodeOf(anchor) == nodes_.end()) return;
  for (CView* view : views) {
    if (NodeOf(view) == nodes_.end()) nodes_.insert(NodeOf(anchor) + 1, {view, true});
    if (NodeOf(view) != nodes_.end()) anchor = view;
  }
}

void CFocusChain::RemoveRun(std::span<CView* const> views) {
  for (CView* view : views) {
    if (const auto node = NodeOf(view); node != nodes_.end()) nodes_.erase(node);
    if (current_ == view) current_ = nullptr;
  }
}

void CFocusChain::ReorderRun(std::span<CView* const> views) {
  std::vector<Node> ordered;
  std::vector<Node*> places;
  for (const CView* view : views) {
    const auto node = NodeOf(view);
    if (node == nodes_.end()) continue;
    ordered.push_back(*node);
    places.push_back(&*node);
  }
  std::sort(places.begin(), places.end());
  for (size_t i = 0; i < places.size(); ++i) *places[i] = ordered[i];
}

void CFocusChain::Reset() {
  if (!CGuiApplication::GetInstance().quit) ClearFocus(current_);
  current_ = nullptr;
  nodes_.clear();
}

void CFocusChain::SetFocus(CView* view) {
  if (const auto node = NodeOf(view); node == nodes_.end() || !node->enabled) return;
  const WeakView target = view;
  ClearFocus(current_);
  // Losing the focus can commit an edit, and that can rebuild the page or give the focus to someone else.
  if (NodeOf(target) == nodes_.end()) return;
  ClearFocus(current_);
  if (NodeOf(target) == nodes_.end()) return;
  current_ = target;
  target->OnFocusIn();
}

void CFocusChain::ClearFocus(CView* view) {
  if (!view || view != current_) return;
  current_ = nullptr;
  view->OnFocusOut();
}

void CFocusChain::FocusFirst() { SetFocus(Find(FocusQuery::kFirstEnabled)); }

void CFocusChain::EnsureFocus() {
  if (const auto node = NodeOf(current_); node == nodes_.end() || !node->enabled) FocusFirst();
}

CView* CFocusChain::Find(FocusQuery query) const {
  const auto current =
      std::find_if(nodes_.begin(), nodes_.end(), [this](const Node& node) { return node.view == current_; });
  switch (query) {
    case FocusQuery::kPrevious:
      return current_ ? FirstView(std::make_reverse_iterator(current), nodes_.rend(), true) : nullptr;
    case FocusQuery::kNext: return current_ ? FirstView(current + 1, nodes_.end(), true) : nullptr;
    case FocusQuery::kFirst: return FirstView(nodes_.begin(), nodes_.end(), false);
    case FocusQuery::kLast: return FirstView(nodes_.rbegin(), nodes_.rend(), false);
    case FocusQuery::kLastEnabled: return FirstView(nodes_.rbegin(), nodes_.rend(), true);
    case FocusQuery::kFirstEnabled: return FirstView(nodes_.begin(), nodes_.end(), true);
    case FocusQuery::kCurrent: return current_;
  }
  return nullptr;
}

}  // namespace zentor
