// Picture numbers, sizes and card layout of the cockpit's magnetic compass, shared by the gauge and
// its art set, so that the card's travel and the printed headings agree by construction.
//
// A standby compass of the kind hung at the windscreen's centre post: a black case full of liquid,
// the card's rim seen edge-on through a glass window, read against a vertical lubber line. The
// card is read from behind, so its headings fall from left to right (3 N 33 with the nose north).
#pragma once

namespace cockpit_compass {

enum : unsigned {
    CASE = 1000,          // CASE_WIDTH x CASE_HEIGHT, the case around the window
    DAY_CARD = 2000,      // CARD_WIDTH x WINDOW_HEIGHT; its window picture at DAY_CARD + 3
    NIGHT_CARD = 3000,    // the card lit by the compass's own lamp; its window at NIGHT_CARD + 3
    DAY_WINDOW = DAY_CARD + 3,
    NIGHT_WINDOW = NIGHT_CARD + 3,
};

constexpr int CASE_WIDTH = 220, CASE_HEIGHT = 150;
constexpr int WINDOW_X = 30, WINDOW_Y = 34;  // the window's top left on the gauge
constexpr int WINDOW_WIDTH = 160, WINDOW_HEIGHT = 60;

// The card: PIXELS_PER_DEGREE along its rim; the strip is one turn longer than the window. Its N
// stands under the window's middle column at card reading 0 (the strip's left end) and again one
// turn to the right.
constexpr double PIXELS_PER_DEGREE = 2.5;
constexpr int CARD_WIDTH = WINDOW_WIDTH + int(360 * PIXELS_PER_DEGREE);
constexpr int LUBBER_COLUMN = WINDOW_WIDTH / 2;  // the window column the lubber line covers
constexpr int FIRST_NORTH_COLUMN = LUBBER_COLUMN;

// Card travel: the x reading 0..360 (360 - heading) spans CARD_WIDTH - WINDOW_WIDTH pixels.
constexpr double CARD_MIN = 0.0, CARD_MAX = 360.0;

// The heading a card column shows (the card's markings, as a pilot reads them).
constexpr double heading_at_column(double column) {
    double h = 360.0 - (column - FIRST_NORTH_COLUMN) / PIXELS_PER_DEGREE;
    while (h >= 360.0) h -= 360.0;
    while (h < 0.0) h += 360.0;
    return h;
}

}  // namespace cockpit_compass
