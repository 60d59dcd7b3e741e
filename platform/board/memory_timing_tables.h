// Where the memory controllers keep the timings in effect, by the prompt id of the question that sets each.
#pragma once

#include <cstdint>

namespace zentor {

struct TimingField {
  uint16_t promptId;
  uint32_t reg;
  uint32_t mask;
  uint8_t shift;
  uint8_t channelBShift = 0;  // Added where both channels share one register.
  uint8_t bias = 0;
};

// Family 15h: registers of the memory controller's PCI function.
inline constexpr TimingField kFamily15Timings[] = {
    {2007, 0x200, 0x1F, 0},
    {2009, 0x200, 0x1F, 8},
    {2011, 0x200, 0x1F, 16},
    {2013, 0x200, 0x3F, 24},
    {.promptId = 2053, .reg = 0x94, .mask = 0x1, .shift = 20, .bias = 1},
    {2015, 0x204, 0x7F, 0},
    {2092, 0x204, 0xF, 24},
    {2094, 0x204, 0xF, 8},
    {2100, 0x204, 0xF, 12},
    {2017, 0x20C, 0xF, 8},
    {2102, 0x20C, 0xF, 12},
    {2090, 0x20C, 0x1F, 0},
    {2096, 0x22C, 0x1F, 0},
    {2098, 0x204, 0x3F, 16},
    {.promptId = 2019, .reg = 0x2A0, .mask = 0x7FF, .shift = 0, .channelBShift = 16},
    {2112, 0x218, 0x3, 30},
    {2114, 0x218, 0xF, 24},
    {2116, 0x218, 0xF, 16},
    {2118, 0x218, 0xF, 8},
    {2120, 0x218, 0xF, 0},
    {2122, 0x21C, 0xF, 28},
    {2124, 0x21C, 0xF, 24},
    {2126, 0x21C, 0x1F, 16},
    {2128, 0x21C, 0x1F, 8},
    {2155, 0x214, 0xF, 16},
    {2157, 0x214, 0xF, 8},
    {2159, 0x214, 0xF, 0},
    {2161, 0x20C, 0x7FF, 20},
    {2153, 0x94, 0x1, 15},
    {2163, 0x208, 0x3FF, 20},
    {2165, 0x208, 0xFFFF, 0},
    {2167, 0x220, 0x3F, 8},
    {2169, 0x220, 0xF, 0},
    {2171, 0x224, 0xFF, 24},
    {2173, 0x224, 0xF, 8},
    {2175, 0x224, 0x1F, 0},
    {.promptId = 2177, .reg = 0x228, .mask = 0xFF, .shift = 0, .channelBShift = 8},
    {2181, 0x22C, 0xFF, 24},
};

// Family 15h: indexes of its indirect data port.
inline constexpr TimingField kFamily15DriveStrengths[] = {
    {2055, 0x3041, 0x3F, 0},
    {2056, 0x209041, 0x3F, 0},
    {2057, 0x4041, 0x3F, 0},
    {2058, 0x102041, 0x3F, 0},
};
inline constexpr TimingField kFamily15Terminations[] = {
    {2059, 0x10041, 0x7F, 0},
    {2060, 0x18041, 0x7F, 0},
    {2061, 0x1B04D, 0xF, 0},
};

// Family 17h: offsets in a channel's block of the system management network.
inline constexpr TimingField kFamily17Timings[] = {
    {2007, 0x204, 0x3F, 0},  {2011, 0x208, 0x3F, 16}, {2013, 0x204, 0x7F, 8},   {2130, 0x204, 0x3F, 16},
    {2132, 0x204, 0x3F, 24}, {2100, 0x20C, 0x1F, 8},  {2094, 0x20C, 0x1F, 0},   {2183, 0x208, 0xFF, 0},
    {2185, 0x20C, 0x1F, 0},  {2187, 0x20C, 0x1F, 8},  {2189, 0x210, 0x7F, 0},   {2191, 0x214, 0x1F, 8},
    {2193, 0x214, 0x7F, 16}, {2195, 0x218, 0x7F, 0},  {2197, 0x21C, 0xFFF, 20}, {2199, 0x220, 0xF, 24},
    {2201, 0x224, 0xF, 24},  {2203, 0x260, 0x7FF, 0}, {2205, 0x260, 0x7FF, 11}, {2207, 0x260, 0x3FF, 22},
    {2209, 0x214, 0x3F, 0},  {2211, 0x20C, 0x1F, 24}, {2213, 0x228, 0x1F, 8},   {2215, 0x228, 0xF, 0},
    {2217, 0x224, 0xF, 16},  {2219, 0x224, 0xF, 8},   {2221, 0x224, 0xF, 0},    {2223, 0x220, 0xF, 16},
    {2225, 0x220, 0xF, 8},   {2227, 0x220, 0xF, 0},   {2229, 0x254, 0x1F, 24},
};

// What the codes of the indirect registers stand for, in ohms.
struct Impedance {
  uint8_t code;
  const char16_t* ohms;
};
inline constexpr Impedance kDriveStrengths[] = {{1, u"120"}, {3, u"60"},  {7, u"40"},
                                                {15, u"30"}, {31, u"24"}, {63, u"20"}};
inline constexpr Impedance kTerminations[] = {
    {1, u"480"},    {4, u"240"},    {5, u"160"},   {12, u"120"}, {13, u"96"},    {15, u"80"},
    {21, u"68"},    {48, u"60"},    {49, u"53.3"}, {52, u"48"},  {53, u"43.6"},  {112, u"40"},
    {113, u"36.9"}, {116, u"34.3"}, {117, u"32"},  {124, u"30"}, {125, u"28.2"}, {127, u"26.7"},
};

}  // namespace zentor
