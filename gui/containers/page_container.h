// One page of the graphical setup: a rectangle of freely positioned items. It moves the focus among
// them, passes unused keys and a timer to its callback, and slides in or fades out on a page switch.
#pragma once

#include <optional>

#include "gui/containers/container.h"
#include "gui/timer_manager.h"

namespace zentor {

// False while a page transition runs or a drop-down list is open.
inline bool gTransitionIdle = true;

// The values of GUI_PROP_NAV_MODE. Left and Right step through the children unless said otherwise, and
// Tab goes to the enclosing container.
enum class NavigationMode : uint8_t {
  kCycle = 0,            // Up and Down step too; all four wrap.
  kPassAtEnds = 1,       // Up and Down step too; past an end the key goes to the enclosing container.
  kTabCycle = 2,         // Tab steps and wraps; Left and Right leave at the ends; Up and Down do nothing.
  kRowPassDown = 3,      // Wraps; Down leaves, Up does nothing.
  kRowPassUp = 4,        // Wraps; Up leaves, Down does nothing.
  kRowPassVertical = 5,  // Wraps; Up and Down leave.
  kRowConfined = 6,      // Stops at the ends; Up and Down do nothing.
  kTransparent = 7,      // Only a frame: everything goes to the enclosing container.
};

class CPageContainer : public CContainer {
 public:
  explicit CPageContainer(CView* parent);
  ~CPageContainer() override;

  CView* GetContentView() override { return GetView(); }
  void ApplyProperties(LayoutProperties properties) override;
  bool OnKeyAction(KeyAction action) override;
  void OnNotify(Notification code) override;
  void OnTimer(int) override { FireEvent(CTRL_EVENT_TIMER); }

  // Slides the page in from the right or, with `fadeOut`, fades it out in place and hides it.
  void StartTransition();
  // Takes a running transition to its end at once.
  void FinishTransition();

  bool fadeOut = false;  // cleared when the transition ends

 protected:
  // A page that is not on screen yet, or that is the page host itself, takes no notifications.
  bool IsAttached() const;

 private:
  struct Position {
    int x;
    int y;
  };

  void OnArrowCommand(Notification code);
  bool FocusLastAndReveal();
  void OnAnimationStep(double eased);
  void OnAnimationEnd();

  NavigationMode mode_ = NavigationMode::kPassAtEnds;
  GuiTimer timer_;
  CAnimation transition_;
  std::optional<Position> rest_;  // taken at the first transition, as a later one may find the page displaced
};

}  // namespace zentor
