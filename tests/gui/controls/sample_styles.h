// Styles for the controls that the theme has none for, as no page of the setup shows them.
#pragma once

#include "data/layouts/theme.h"

namespace zentor {

// Starts from the theme's text style, so it follows changes made there, and adds columns of 60 by
// 24 with gaps of 4. Each step button has a picture of its own for hovered and focused, while the
// set and cancel buttons share one.
inline constexpr Style kPickerStyle = theme::kText.Width(200)
                                          .Set(GUI_PROP_TEXT_COLOR_FOCUSED, theme::kHighlightColor)
                                          .Gaps(4, 4)
                                          .Set(GUI_PROP_COLUMN_WIDTH, 60)
                                          .Set(GUI_PROP_COLUMN_HEIGHT, 24)
                                          .Set(GUI_PROP_UP_IMAGE, ImageId::kStepUp)
                                          .Set(GUI_PROP_UP_IMAGE_HOVERED, ImageId::kStepUpHovered)
                                          .Set(GUI_PROP_UP_IMAGE_FOCUSED, ImageId::kStepUpFocused)
                                          .Set(GUI_PROP_DOWN_IMAGE, ImageId::kStepDown)
                                          .Set(GUI_PROP_DOWN_IMAGE_HOVERED, ImageId::kStepDownHovered)
                                          .Set(GUI_PROP_DOWN_IMAGE_FOCUSED, ImageId::kStepDownFocused)
                                          .Set(GUI_PROP_SET_IMAGE, ImageId::kButton)
                                          .Set(GUI_PROP_CANCEL_IMAGE, ImageId::kButton);

// The end angle exceeds a full turn so that it stays above the start: 405 minus 135 is a sweep of
// 270. A test may call Set on this constant to get a changed style; the constant itself stays as
// it is.
inline constexpr Style kDialStyle = Style()
                                        .Size(200, 200)
                                        .Set(GUI_PROP_START_ANGLE, 135)
                                        .Set(GUI_PROP_END_ANGLE, 405)
                                        .Set(GUI_PROP_DIAL_FACE, ImageId::kDialFace)
                                        .Set(GUI_PROP_NEEDLE, ImageId::kDialNeedle)
                                        .Set(GUI_PROP_SECOND_NEEDLE, ImageId::kDialHub);

// The ticked pictures go in under the hovered properties and the unticked ones under the plain and
// focused ones. Keep that pairing when a picture is replaced.
inline constexpr Style kToggleStyle =
    Style()
        .Size(18, 18)
        .Image(ImageId::kCheckBox)
        .Set(GUI_PROP_IMAGE_FOCUSED, ImageId::kCheckBoxFocused)
        .Set(GUI_PROP_IMAGE_HOVERED, ImageId::kCheckBoxTicked)
        .Set(GUI_PROP_IMAGE_HOVERED_FOCUSED, ImageId::kCheckBoxTickedHovered);

}  // namespace zentor
