// The focusable views of the screen in the order in which they registered, and the one that has the
// keyboard. Containers decide where the focus goes next; the chain knows who may have it.
#pragma once

#include <span>
#include <vector>

#include "gui/weak_view.h"
#include "include/key_action.h"

namespace zentor {

enum class FocusQuery {
  kPrevious = 1,  // the nearest enabled view before the focused one
  kNext = 2,
  kFirst = 3,  // enabled or not
  kLast = 4,
  kLastEnabled = 5,
  kFirstEnabled = 6,
  kCurrent = 7,
};

// Views that are not in the chain are ignored by every operation.
class CFocusChain {
 public:
  // To the focused view and then its ancestors; without a focus, to the screen's default key view.
  void OnKey(KeyAction action);

  // Appends the view, or only sets its flag. A view that is disabled keeps the focus.
  void AddView(CView* view, bool enabled);
  void InsertAfter(CView* anchor, std::span<CView* const> views);
  void RemoveRun(std::span<CView* const> views);
  // The views take the places that they hold between them, in this order.
  void ReorderRun(std::span<CView* const> views);
  void Reset();

  void SetFocus(CView* view);  // the view that has it already loses and regains it
  void ClearFocus(CView* view);
  void FocusFirst();
  void EnsureFocus();

  CView* Find(FocusQuery query) const;

 private:
  struct Node {
    WeakView view;
    bool enabled;
  };

  std::vector<Node>::iterator NodeOf(const CView* view);
  void DropDeadNodes();

  std::vector<Node> nodes_;
  WeakView current_;
};

}  // namespace zentor
