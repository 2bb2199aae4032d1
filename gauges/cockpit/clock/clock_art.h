// Picture numbers, sizes and hand geometry of the cockpit's clock, shared by the gauge and its art
// set.
#pragma once

namespace cockpit_clock {

enum : unsigned {
    FACE = 1000,            // 302 x 302 day dial
    NIGHT_FACE = 1500,      // the lit dial, the night overlay
    DAY_HOUR_HAND = 2000,
    DAY_MINUTE_HAND = 2100,
    DAY_SECOND_HAND = 2200,
    NIGHT_HOUR_HAND = 3000,
    NIGHT_MINUTE_HAND = 3100,
    NIGHT_SECOND_HAND = 3200,
};

constexpr int FACE_SIZE = 302;
constexpr int PIVOT_X = 151, PIVOT_Y = 151;

// A hand picture points to the right of its pivot as stored.
struct HandPicture {
    int width, height, pivot_x, pivot_y;
};
constexpr HandPicture HOUR_HAND = {100, 15, 18, 7};
constexpr HandPicture MINUTE_HAND = {140, 11, 20, 5};
constexpr HandPicture SECOND_HAND = {160, 9, 34, 4};

// Angles clockwise from the right: 12 o'clock stands straight up.
constexpr double TWELVE = 270.0;
constexpr double DEGREES_PER_SECOND_OF_HOUR_HAND = 360.0 / (12 * 3600);
constexpr double DEGREES_PER_SECOND_OF_MINUTE_HAND = 360.0 / 3600;
constexpr double DEGREES_PER_SECOND_OF_SECOND_HAND = 360.0 / 60;

}  // namespace cockpit_clock
