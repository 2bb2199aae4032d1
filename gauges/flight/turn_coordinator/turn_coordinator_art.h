// Picture numbers, sizes and calibration tables of the turn coordinator, shared by the gauge and
// its art set, so that the printed marks, the tube and the needles agree by construction.
#pragma once

#include "framework/panel.h"

namespace turn_coordinator {

enum : unsigned {
    FACE = 1000,               // 302 x 302 day dial
    DAY_TURN_NEEDLE = 2000,    // 186 x 26, pointing right from its pivot
    BALL = 3000,               // 201 x 30: the ball at the far end, transparent elsewhere
    NIGHT_FACE = 4000,         // 302 x 302 lit dial, the night overlay
    NIGHT_TURN_NEEDLE = 5000,  // 186 x 26 lit needle
    SECOND_BALL = 6000,        // the same ball again
};

constexpr int FACE_SIZE = 302;
// The first officer's copy lies this far to the right of the captain's.
constexpr int FIRST_OFFICER_OFFSET = 2371;

constexpr int TURN_NEEDLE_WIDTH = 186, TURN_NEEDLE_HEIGHT = 26;
constexpr PIXPOINT TURN_PIVOT = {148, 220};        // captain's copy, on the gauge
constexpr PIXPOINT TURN_NEEDLE_PIVOT = {12, 13};   // inside the needle picture

// The ball hangs from a pivot on the dial's top edge on an arm that is not drawn.
constexpr int BALL_PICTURE_WIDTH = 201, BALL_PICTURE_HEIGHT = 30;
constexpr PIXPOINT BALL_PIVOT = {151, 0};         // captain's copy, on the gauge
constexpr PIXPOINT BALL_ARM_PIVOT = {0, 12};      // inside the ball picture
constexpr double BALL_RADIUS = 12.0;
constexpr double BALL_ARM = BALL_PICTURE_WIDTH - 3 - BALL_RADIUS;  // pivot to the ball's centre
constexpr uint32_t BALL_RGB = 0x080808;

// Sideslip: straight down at 0, about 22 degrees either way at the tube's ends.
// The host fills in the degrees, so the tables are writable.
inline NONLINEARITY ball_captain[] = {
    {{242, 228}, 127.0, 0},
    {{151, 270}, 0.0, 0},
    {{60, 228}, -127.0, 0},
};
inline NONLINEARITY ball_first_officer[] = {
    {{2613, 228}, 127.0, 0},
    {{2522, 270}, 0.0, 0},
    {{2431, 228}, -127.0, 0},
};
// Rate of turn: straight up at 0, the side marks at the stops.
inline NONLINEARITY turn_captain[] = {
    {{82, 53}, -1024.0, 0},
    {{148, 10}, 0.0, 0},
    {{214, 53}, 1024.0, 0},
};
inline NONLINEARITY turn_first_officer[] = {
    {{2453, 53}, -1024.0, 0},
    {{2519, 10}, 0.0, 0},
    {{2585, 53}, 1024.0, 0},
};

constexpr double TURN_STOP = 1024.0;
constexpr double BALL_END = 127.0;

}  // namespace turn_coordinator
