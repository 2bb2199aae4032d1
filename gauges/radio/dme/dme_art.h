// Picture numbers, sizes and drum layout of the DME, shared by the gauge and its art set, so that
// the digit under each window is the digit of the value by construction. A moving image's window
// is its drum's number + 3; an icon's picture k is its number + 3k.
#pragma once

#include "framework/panel.h"

namespace dme {

enum : unsigned {
    BACKGROUND = 4096,          // 488 x 394 front panel, with the unlit lamps, knobs and labels
    SELECTOR = 9472,            // 111 x 107, 24-bit: pointer at VOR DME, R NAV, APPR
    YELLOW_LAMP = 12288,        // 92 x 86: unlit (all black), lit
    RED_LAMP = 13568,           // 87 x 80: unlit (all black), lit
    LARGE_DRUM = 16384,         // 34 x 361; its window 36 x 65 at LARGE_DRUM + 3
    SMALL_DRUM = 17664,         // 22 x 330; its window 30 x 30 at SMALL_DRUM + 3
    WARNING_BAR = 20480,        // 118 x 35 red bar
    NIGHT_LARGE_DRUM = 21760,   // lit large drum; its window at + 3
    NIGHT_SMALL_DRUM = 24576,   // lit small drum; its window at + 3
    NIGHT_WARNING_BAR = 25856,  // 118 x 35 red bar, drawn lit
};

struct Size {
    int w, h;
};
struct Box {
    int x, y, w, h;
};

constexpr Size BACKGROUND_SIZE{488, 394};
constexpr Size SELECTOR_SIZE{111, 107};
constexpr Size YELLOW_LAMP_SIZE{92, 86};
constexpr Size RED_LAMP_SIZE{87, 80};
constexpr Size WARNING_BAR_SIZE{118, 35};

// The small drum carries 0 to 9 and 0 again in cells of SMALL_DIGIT_SPACING, one cell showing in
// its window; its y range 0..SMALL_DRUM_RANGE travels the drum's height less the window's, one
// cell per whole reading.
constexpr Size SMALL_DRUM_SIZE{22, 330};
constexpr Size SMALL_WINDOW_SIZE{30, 30};
constexpr double SMALL_DRUM_RANGE = 10.0;
constexpr double SMALL_DIGIT_SPACING = (SMALL_DRUM_SIZE.h - SMALL_WINDOW_SIZE.h) / SMALL_DRUM_RANGE;  // 30

// The large drum carries 9, 0 to 9, 0 and 1, so that the neighbours of the digit in the middle of
// its tall window show above and below it. Its travel (361 - 65 = 296 pixels) spans ten digits,
// so digits lie 29.6 pixels apart: digit d (list index d + 1) is centred in the window at reading
// d of the 0..10 range, or d x 10 of the tenths drums' 0..100 range.
constexpr Size LARGE_DRUM_SIZE{34, 361};
constexpr Size LARGE_WINDOW_SIZE{36, 65};
constexpr double LARGE_DRUM_DIGITS = 10.0;  // whole digits over the drum's travel
constexpr double LARGE_DIGIT_SPACING = (LARGE_DRUM_SIZE.h - LARGE_WINDOW_SIZE.h) / LARGE_DRUM_DIGITS;  // 29.6
constexpr double LARGE_FIRST_DIGIT_CENTRE = LARGE_WINDOW_SIZE.h / 2.0 - LARGE_DIGIT_SPACING;  // the 9 above 0
constexpr int LARGE_DRUM_DIGITS_TOP_DOWN[] = {9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1};
constexpr double BEARING_UNITS_RANGE = 10.0;  // the bearing's units drum steps a digit a reading
constexpr double TENTHS_RANGE = 100.0;        // the tenths drums roll in hundredths of a mile

// Windows on the gauge, top left.
constexpr PIXPOINT BEARING_HUNDREDS_AT{270, 192}, BEARING_TENS_AT{295, 192}, BEARING_UNITS_AT{327, 172};
constexpr PIXPOINT MILES_TENS_AT{250, 75}, MILES_UNITS_AT{290, 74}, MILES_TENTHS_AT{327, 55};
constexpr PIXPOINT DISTANCE_TENS_AT{270, 305}, DISTANCE_UNITS_AT{296, 305}, DISTANCE_TENTHS_AT{327, 285};
constexpr PIXPOINT MILES_WARNING_AT{245, 75}, DISTANCE_WARNING_AT{260, 305};

// The mode selector, its lamps and their places.
constexpr PIXPOINT SELECTOR_AT{90, 175};
constexpr PIXPOINT YELLOW_LAMP_AT{3, 72}, RED_LAMP_AT{6, 259};
constexpr int MODE_COUNT = 3;  // VOR DME, R NAV, APPR
constexpr const char* MODE_NAMES[MODE_COUNT] = {"VOR DME", "R NAV", "APPR"};

// Mouse areas, gauge pixels. The selector's areas lie over its position names, which the
// background letters inside them; the pointer of each selector picture aims at its name.
constexpr Box MODE_AREAS[MODE_COUNT] = {{100, 100, 50, 65}, {150, 100, 45, 65}, {210, 125, 60, 60}};
constexpr Box TEST_OFF_AREA{405, 100, 30, 50}, TEST_ON_AREA{435, 100, 30, 50};
constexpr Box BEARING_KNOB_LEFT_AREA{388, 200, 30, 50}, BEARING_KNOB_RIGHT_AREA{418, 200, 30, 50};
constexpr Box DISTANCE_KNOB_LEFT_AREA{388, 290, 30, 50}, DISTANCE_KNOB_RIGHT_AREA{418, 290, 30, 50};

}  // namespace dme
