// The text screen. Everything is drawn into gActiveScreen; a flush writes to the console only what differs
// from what it shows. The calls that the engine makes too are declared in include/text_screen.h.
#pragma once

#include <cstdint>

#include "include/text_screen.h"

namespace zentor {

// Text attributes: a foreground colour ORed with a background colour.
inline constexpr uint8_t kKeepAttribute = 0x00;  // given to a drawing routine, leaves the cells' colours
inline constexpr uint8_t kBlueText = 0x01;
inline constexpr uint8_t kCyanText = 0x03;
inline constexpr uint8_t kLightGreyText = 0x07;
inline constexpr uint8_t kGrayedOutText = 0x08;
inline constexpr uint8_t kWhiteText = 0x0F;
inline constexpr uint8_t kBlueBackground = 0x10;
inline constexpr uint8_t kGreenBackground = 0x20;
inline constexpr uint8_t kRedBackground = 0x40;
inline constexpr uint8_t kLightGreyBackground = 0x70;
inline constexpr uint8_t kForegroundMask = 0x0F;
inline constexpr uint8_t kBackgroundMask = 0xF0;
inline constexpr uint8_t TEXT_ATTR_DEFAULT = kLightGreyText;

// A cell on a graphics console, in pixels.
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 19;

inline constexpr int kWideScreenColumns = 100;
inline constexpr int kWideScreenRows = 31;

extern ScreenBuffer gActiveScreen;

// gMaxRows and gMaxCols. Other drivers can reach those, so they are held to what the buffer has room for.
int ScreenRows();
int ScreenColumns();

// 80 x 24, for a console that offers nothing better.
void UseFallbackScreenSize();

// Blanks the buffer alone.
void InitScreenBuffer();

// Blanks the console alone, and hides its cursor.
void ClearConsole();

// Something else has drawn over the console: the next flush of a row writes all of it.
void ForgetFlushedScreen();

}  // namespace zentor
