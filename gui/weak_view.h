// A pointer to a view that does not keep it alive and turns null when the view dies.
// Whatever remembers a view that it does not own (focus, capture, timers, drags) uses one.
#pragma once

namespace zentor {

class CView;

class WeakView {
 public:
  constexpr WeakView() = default;
  WeakView(CView* view) { Reset(view); }
  WeakView(const WeakView& other) { Reset(other.view_); }
  ~WeakView() { Reset(nullptr); }

  WeakView& operator=(const WeakView& other) { return *this = other.view_; }
  WeakView& operator=(CView* view) {
    Reset(view);
    return *this;
  }

  operator CView*() const { return view_; }
  CView* operator->() const { return view_; }
  CView* get() const { return view_; }

 private:
  void Reset(CView* view);

  CView* view_ = nullptr;
  // All weak pointers to one view form a list that starts in the view.
  WeakView* previous_ = nullptr;
  WeakView* next_ = nullptr;
};

}  // namespace zentor
