// Picture numbers, sizes and geometry of the altimeter, shared by the gauge and its art set, so
// that the printed numerals lie where the hands point and the window and knob lie under their
// string and mouse areas.
#pragma once

namespace altimeter {

enum : unsigned {
    DAY_FACE = 1000,
    LIT_FACE = 5000,  // the night overlay: the whole face, lit
    DAY_HUNDREDS_HAND = 2003,
    DAY_THOUSANDS_HAND = 3003,
    DAY_TEN_THOUSANDS_HAND = 3503,
    NIGHT_HUNDREDS_HAND = 6003,
    NIGHT_THOUSANDS_HAND = 7003,
    NIGHT_TEN_THOUSANDS_HAND = 7503,
};

// One copy's face; the first officer's copy lies FIRST_OFFICER_OFFSET pixels to the right.
constexpr int FACE_WIDTH = 308, FACE_HEIGHT = 306;
constexpr int FIRST_OFFICER_OFFSET = 2291;
constexpr int PIVOT_X = 153, PIVOT_Y = 153;  // the hands' pivot on the captain's face

// A hand picture points to the right of its pivot as stored.
struct HandPicture {
    int width, height, pivot_x, pivot_y;
};
constexpr HandPicture HUNDREDS_HAND = {130, 21, 9, 10};
constexpr HandPicture THOUSANDS_HAND = {93, 15, 6, 7};
constexpr HandPicture TEN_THOUSANDS_HAND = {58, 11, 6, 7};

// Hand angle = feet x (1, 1/10 or 1/100) x DEGREES_PER_FOOT + HAND_UP: the numeral n of the dial
// stands at HAND_UP + n x 100 x DEGREES_PER_FOOT, where the hundreds hand points at n hundred feet.
constexpr double HAND_UP = 270.0;
constexpr double DEGREES_PER_FOOT = 0.36;

// The pressure-setting window: the string's box on the captain's face.
constexpr int WINDOW_X = 200, WINDOW_Y = 145, WINDOW_WIDTH = 60, WINDOW_HEIGHT = 22;

// The setting knob at the bottom left: its left half lowers, its right half raises the setting.
constexpr int KNOB_LEFT_X = 30, KNOB_RIGHT_X = 54, KNOB_Y = 260, KNOB_HALF_WIDTH = 14, KNOB_HEIGHT = 24;

}  // namespace altimeter
