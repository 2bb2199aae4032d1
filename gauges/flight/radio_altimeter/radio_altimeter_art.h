// Picture numbers, sizes, the cover's shape and the calibration table of the radio altimeter,
// shared by the gauge and its art set, so that the printed marks and the pointer agree by
// construction.
#pragma once

#include "framework/panel.h"

namespace radio_altimeter {

enum : unsigned {
    FACE = 1000,           // 154 x 154 day dial
    DAY_POINTER = 2000,    // 50 x 9, pointing right from its pivot
    DAY_COVER = 3000,      // 154 x 154, transparent but for the cover
    NIGHT_FACE = 4000,     // 154 x 154 lit dial, the night overlay
    NIGHT_POINTER = 5000,  // 50 x 9 lit pointer
    NIGHT_COVER = 6000,    // 154 x 154 lit cover
};

constexpr int FACE_SIZE = 154;
constexpr int POINTER_WIDTH = 50, POINTER_HEIGHT = 9;
constexpr PIXPOINT PIVOT = {74, 81};        // on the gauge
constexpr PIXPOINT POINTER_PIVOT = {3, 4};  // inside the pointer picture

// Height in feet. No row for 700: between 600 and 800 the pointer moves linearly.
// The host fills in the degrees, so the table is writable.
inline NONLINEARITY pointer_table[] = {
    {{28, 45}, 0.0, 0},
    {{75, 25}, 100.0, 0},
    {{120, 45}, 200.0, 0},
    {{133, 82}, 300.0, 0},
    {{123, 111}, 400.0, 0},
    {{108, 127}, 500.0, 0},
    {{92, 134}, 600.0, 0},
    {{68, 135}, 800.0, 0},
    {{59, 132}, 900.0, 0},
    {{53, 131}, 1000.0, 0},
    {{40, 123}, 1500.0, 0},
    {{34, 118}, 2000.0, 0},
    {{31, 114}, 2500.0, 0},
    {{27, 106}, 4000.0, 0},
};

// The cover over the hub and a wedge of the dial's left part, drawn above the pointer: the
// wedge between these two directions from the pivot (degrees clockwise from right), cut to the
// box. Its lower edge halves the pointer at 2000 and 2500 feet; the pointer lies wholly under it
// at 0 and 4000 and shows outside the hub from 100 to 1500.
constexpr double COVER_FROM_DEGREES = 140.0, COVER_TO_DEGREES = 232.0;
constexpr int COVER_LEFT = 16, COVER_TOP = 32, COVER_RIGHT = 92, COVER_BOTTOM = 112;  // inclusive
constexpr double HUB_RADIUS = 18.0;

}  // namespace radio_altimeter
