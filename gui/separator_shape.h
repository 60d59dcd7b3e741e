// Paints a separator in its view's foreground colour: a hairline, a solid band or a fading band.
#pragma once

#include "gui/event_handler.h"

namespace zentor {

enum class SeparatorStyle { kHairline = 0, kSolid = 1, kFadeLeft = 4, kFadeRight = 5, kFadeBoth = 6 };

class CSeparatorShape final : public CEventHandler {
 public:
  using CEventHandler::CEventHandler;

  void Paint(SkCanvas& canvas) override;

  SeparatorStyle style = SeparatorStyle::kSolid;
  bool vertical = false;
};

}  // namespace zentor
