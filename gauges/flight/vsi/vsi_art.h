// Picture numbers, sizes, calibration tables and dial marks of the vertical speed indicator, shared
// by the gauge and its art set: the face's marks are drawn through the captain's table, so the
// pointer at a mark's value points at that mark.
#pragma once

#include "framework/panel.h"

namespace vsi {

enum : unsigned {
    DAY_FACE = 1000,
    LIT_FACE = 3000,  // the night overlay: the whole face, lit
    DAY_POINTER = 2000,
    NIGHT_POINTER = 4003,
};

constexpr int FACE_WIDTH = 302, FACE_HEIGHT = 302;
constexpr int FIRST_OFFICER_OFFSET = 2351;
constexpr int PIVOT_X = 153, PIVOT_Y = 158;  // on the captain's face
// The pointer picture points to the right of its pivot as stored.
constexpr int POINTER_WIDTH = 135, POINTER_HEIGHT = 13, POINTER_PIVOT_X = 8, POINTER_PIVOT_Y = 6;

// Token 0x41's units; the pointer is held within +-LIMIT.
constexpr double LIMIT = 7200.0;

// One table per copy. The first officer's rows are the captain's moved FIRST_OFFICER_OFFSET to
// the right, but for its two end rows, which lie two pixels further left.
inline NONLINEARITY captain_table[] = {
    {{262, 176}, -7200, 0},  // just below 6, descent side
    {{226, 242}, -4800, 0},  // 4 down
    {{74, 241},  -1250, 0},  // 1 down
    {{48, 204},  -625,  0},  // .5 down
    {{37, 168},  -125,  0},  // just below 0
    {{37, 158},  0,     0},  // 0
    {{37, 148},  125,   0},  // just above 0
    {{47, 110},  625,   0},  // .5 up
    {{74, 74},   1250,  0},  // 1 up
    {{229, 71},  4800,  0},  // 4 up
    {{264, 138}, 7200,  0},  // just above 6
};
inline NONLINEARITY first_officer_table[] = {
    {{2611, 176}, -7200, 0},
    {{2577, 242}, -4800, 0},
    {{2425, 241}, -1250, 0},
    {{2399, 204}, -625,  0},
    {{2388, 168}, -125,  0},
    {{2388, 158}, 0,     0},
    {{2388, 148}, 125,   0},
    {{2398, 110}, 625,   0},
    {{2425, 74},  1250,  0},
    {{2580, 71},  4800,  0},
    {{2613, 138}, 7200,  0},
};
constexpr uint32_t TABLE_SIZE = sizeof(captain_table) / sizeof(captain_table[0]);
static_assert(sizeof(first_officer_table) == sizeof(captain_table));

// Dial marks in thousands of feet per minute, at the token values the tables give them (.5, 1 and
// 4; 2 lies a third of the way from 1 to 4). The 6 stands at three o'clock, between the two end
// rows, where the pointer never quite reaches.
struct DialMark {
    double value;
    const char* label;
};
inline constexpr DialMark dial_marks[] = {
    {0, "0"},
    {625, ".5"},   {1250, "1"},   {2433, "2"},   {4800, "4"},
    {-625, ".5"},  {-1250, "1"},  {-2433, "2"},  {-4800, "4"},
};
constexpr double SIX_DEGREES = 0.0;  // three o'clock
// Minor marks: every 100 ft/min up to 1000, then 1.5, 3 and 5 thousand, either side.
inline constexpr double minor_marks[] = {125, 250, 375, 500, 750, 875, 1000, 1125, 1841, 3617, 6000};

}  // namespace vsi
