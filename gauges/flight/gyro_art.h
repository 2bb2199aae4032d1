// Picture numbers, sizes and card layout of the directional gyro, shared by the gauge and its art
// set, so that the card's travel and the printed labels agree by construction.
#pragma once

namespace gyro {

enum : unsigned {
    ROOT = 4096,         // 118 x 124, transparent but for the grey pixels below
    DAY_STRIP = 8192,    // 651 x 30 card; its window 75 x 30 at DAY_STRIP + 3
    NIGHT_STRIP = 12288, // 651 x 30 lit card; its window at NIGHT_STRIP + 3
    DAY_WINDOW = DAY_STRIP + 3,
    NIGHT_WINDOW = NIGHT_STRIP + 3,
};

constexpr int ROOT_WIDTH = 118, ROOT_HEIGHT = 124;
// The eight grey pixels of the root picture's top row.
constexpr int ROOT_GREY_Y = 1, ROOT_GREY_FIRST_X = 56, ROOT_GREY_LAST_X = 63;

constexpr int STRIP_WIDTH = 651, STRIP_HEIGHT = 30;
constexpr int WINDOW_WIDTH = 75, WINDOW_HEIGHT = 30;
constexpr int WINDOW_X = 22, WINDOW_Y = 41;  // the window's top left on the gauge

// The card reads 2, 1, 0, 35, 34 ... from left to right (a card seen from behind). Label marks
// are two pixels wide and LABEL_SPACING apart; the two 0 labels' marks start at these columns.
constexpr double LABEL_SPACING = 575.0 / 36.0;
constexpr int FIRST_ZERO_COLUMN = 37, SECOND_ZERO_COLUMN = 612;
constexpr int LABEL_MARK_WIDTH = 2;

// The lubber line: window columns 36 to 38, over the card's mark under window column 37.
constexpr int LUBBER_FIRST_COLUMN = 36, LUBBER_WIDTH = 3;

// Card travel: the x reading 0..360 spans STRIP_WIDTH - WINDOW_WIDTH = 576 pixels.
constexpr double CARD_MIN = 0.0, CARD_MAX = 360.0;

}  // namespace gyro
