// Picture numbers, sizes and the calibration table of the suction gauge, shared by the gauge and
// its art set, so that the printed scale and the pointer agree by construction.
#pragma once

#include "framework/panel.h"

namespace suction {

enum : unsigned {
    FACE = 1000,           // 302 x 302 day dial
    DAY_POINTER = 2000,    // 90 x 11, pointing right from its pivot
    NIGHT_FACE = 3000,     // 302 x 302 lit dial, the night overlay
    NIGHT_POINTER = 4000,  // 90 x 11 lit pointer
};

constexpr int FACE_SIZE = 302;
constexpr int POINTER_WIDTH = 90, POINTER_HEIGHT = 11;
constexpr PIXPOINT PIVOT = {145, 160};         // on the gauge
constexpr PIXPOINT POINTER_PIVOT = {15, 5};    // inside the pointer picture

// Pointer calibration on the reading's scale: steep from 0 to 700, slow from 700 to 10000.
// The host fills in the degrees, so the table is writable.
inline NONLINEARITY pointer_table[] = {
    {{94, 250}, 0.0, 0},
    {{101, 64}, 700.0, 0},
    {{253, 135}, 10000.0, 0},
};

// The printed scale, 0 to 10 inches of mercury, runs linearly and clockwise from the table's
// 0 point at the bottom left to its mirror image at the bottom right; the 700 point then falls
// in the 4 to 5 band and the 10000 point a little above 8.
constexpr double SCALE_FIRST = 0.0, SCALE_LAST = 10.0;
constexpr double GREEN_FROM = 4.0, GREEN_TO = 5.0;

}  // namespace suction
