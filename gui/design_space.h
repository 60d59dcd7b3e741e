// Pages are laid out for 1024 x 768 pixels; these factors turn such lengths into screen pixels.
#pragma once

namespace zentor {

inline constexpr int kDesignWidth = 1024;
inline constexpr int kDesignHeight = 768;

struct DesignSpaceScale {
  float x = 1.0f;
  float y = 1.0f;
};

// Set by setup main once the graphics mode is chosen.
inline DesignSpaceScale gDesignSpaceScale;

inline int ScaleX(int length) { return static_cast<int>(static_cast<float>(length) * gDesignSpaceScale.x); }
inline int ScaleY(int length) { return static_cast<int>(static_cast<float>(length) * gDesignSpaceScale.y); }

}  // namespace zentor
