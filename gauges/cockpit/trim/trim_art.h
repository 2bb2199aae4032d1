// Picture numbers, sizes and scale of the cockpit's elevator trim indicator, shared by the gauge
// and its art set: a pointer sliding along an upright scale, nose down at the top as the trim
// wheel's rim runs forward for nose down.
#pragma once

namespace cockpit_trim {

enum : unsigned {
    FACE = 1000,           // FACE_WIDTH x FACE_HEIGHT day plate
    DAY_POINTER = 2000,    // POINTER_WIDTH x POINTER_HEIGHT, its tip at the right
    NIGHT_FACE = 3000,     // the lit plate, the night overlay
    NIGHT_POINTER = 4000,
};

constexpr int FACE_WIDTH = 130, FACE_HEIGHT = 302;
constexpr int SCALE_X = 78;           // the scale's line
constexpr int SCALE_MIDDLE_Y = 151;   // neutral trim
constexpr int SCALE_HALF_LENGTH = 95; // full nose down above, full nose up below
constexpr int POINTER_WIDTH = 44, POINTER_HEIGHT = 21;
// The pointer's tip touches the scale's line at its neutral mark when the reading is 0.
constexpr int POINTER_X = SCALE_X - POINTER_WIDTH, POINTER_Y = SCALE_MIDDLE_Y - POINTER_HEIGHT / 2;

}  // namespace cockpit_trim
