// Picture numbers, sizes and the calibration table of the cockpit's flap position indicator,
// shared by the gauge and its art set.
#pragma once

#include "aircraft/tessal/limits.h"
#include "framework/panel.h"

namespace cockpit_flaps {

enum : unsigned {
    FACE = 1000,          // 242 x 242 day dial
    DAY_NEEDLE = 2000,    // 110 x 13, pointing right from its pivot
    NIGHT_FACE = 3000,    // the lit dial, the night overlay
    NIGHT_NEEDLE = 4000,
};

constexpr int FACE_SIZE = 242;
constexpr int NEEDLE_WIDTH = 110, NEEDLE_HEIGHT = 13;
constexpr PIXPOINT PIVOT = {121, 121};
constexpr PIXPOINT NEEDLE_PIVOT = {20, 6};

// Degrees of flap on the dial: up a little above the right, full flap down and to the left, the
// needle swinging down as the flaps do (50 needle degrees for each 15 of flap). Points 1000 pixels
// out from the pivot; the host fills in the degrees.
inline NONLINEARITY flap_table[] = {
    {{987, -379}, 0.0, 0},   // 330 degrees
    {{1061, 463}, 15.0, 0},  // 20
    {{463, 1061}, 30.0, 0},  // 70
    {{-379, 987}, 45.0, 0},  // 120
};
constexpr double SCALE_FIRST = 0, SCALE_LAST = aircraft::tessal::kFlapFullDeg;

}  // namespace cockpit_flaps
