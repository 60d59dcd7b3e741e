// The colour escapes in the board's information texts.
#pragma once

namespace zentor {

inline constexpr char16_t kNormalColor[] = u"\x1b[;37;m";
inline constexpr char16_t kValueColor[] = u"\x1b[;45;m";
inline constexpr char16_t kWarningColor[] = u"\x1b[;42;m";

inline constexpr char16_t kNotAvailable[] = u"N/A";

}  // namespace zentor
