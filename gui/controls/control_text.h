// What the controls have in common in making, styling and sizing the text elements that they show.
#pragma once

#include "gui/control.h"
#include "gui/text_element.h"

namespace zentor {

inline constexpr int kDefaultTextSize = 20;  // in design-space units
inline constexpr int kDefaultTextWidth = 300;
inline constexpr Argb kDefaultTextColor = 0xFF404040;
inline constexpr Argb kWhite = 0xFFFFFFFF;

CTextElement* CreateControlText(CView* parent, int designSize = kDefaultTextSize,
                                Argb color = kDefaultTextColor);

// A text that never wraps, centred vertically.
CTextElement* CreateSingleLineText(CView* parent, int designSize = kDefaultTextSize,
                                   Argb color = kDefaultTextColor);

// Takes the font and the size, as far as the style gives them.
void ApplyFont(CTextElement& text, const ControlStyle& style);

// A colour of 0 is "not given" and leaves the one in use.
void SetTextColorIfGiven(CTextElement& text, Argb color);
void SetBackgroundIfGiven(CView& view, Argb color);

// As SetBackgroundIfGiven, but the normal state also restores "no background".
void ShowStateBackground(CControl& control, VisualState state);

// The text's view takes the inner view's extent, unless it sizes itself in that direction.
void FollowInnerWidth(const CControl& control, CTextElement& text);
void FollowInnerHeight(const CControl& control, CTextElement& text);

// In the directions in which the text sizes itself, the control wraps it; an empty text takes no room.
void FitControlToText(CControl& control, const CTextElement& text, int minimumHeight = 0);

}  // namespace zentor
