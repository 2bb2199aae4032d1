// Pictures of the altimeter: the day face and its lit twin (the night overlay), and the three hands
// by day and lit. The numerals are placed by the hands' own law, so a hand at n hundred (thousand,
// ten thousand) feet points at numeral n.
#include <cmath>
#include <string>

#include "artset.h"
#include "gauges/flight/altimeter/altimeter_art.h"
#include "toolkit/toolkit.h"

namespace {

using namespace altimeter;

constexpr art::Point PIVOT{PIVOT_X, PIVOT_Y};  // the captain's face is drawn at the gauge origin
constexpr double DIAL_RADIUS = 152, BEZEL = 7;

// The hundreds hand's law: n hundred feet at numeral n.
art::AngleLaw hundreds_law() { return art::AngleLaw::linear(0, HAND_UP, 1000, HAND_UP + 1000 * DEGREES_PER_FOOT); }

void draw_window_frame(cairo_t* cr, const art::Look& look) {
    // A bezel round the string's box; the string paints the box itself.
    art::set_colour(cr, look.metal);
    cairo_rectangle(cr, WINDOW_X - 3, WINDOW_Y - 3, WINDOW_WIDTH + 6, WINDOW_HEIGHT + 6);
    cairo_fill(cr);
    art::set_colour(cr, {0.19, 0.19, 0.19});
    cairo_rectangle(cr, WINDOW_X, WINDOW_Y, WINDOW_WIDTH, WINDOW_HEIGHT);
    cairo_fill(cr);
}

void draw_knob(cairo_t* cr, const art::Look& look) {
    const art::Point c{KNOB_LEFT_X + (KNOB_RIGHT_X + KNOB_HALF_WIDTH - KNOB_LEFT_X) / 2.0, KNOB_Y + KNOB_HEIGHT / 2.0};
    const double r = 19;
    art::set_colour(cr, look.metal_dark);
    cairo_arc(cr, c.x, c.y, r + 2, 0, 2 * M_PI);
    cairo_fill(cr);
    art::set_colour(cr, look.metal);
    cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    art::set_colour(cr, look.metal_dark);  // knurling
    for (int k = 0; k < 36; ++k) {
        art::Point a = art::polar(c, r - 4, k * 10.0), b = art::polar(c, r, k * 10.0);
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_stroke(cr);
    }
    // A minus over the lowering half, a plus over the raising half.
    art::set_colour(cr, look.ink);
    cairo_set_line_width(cr, 2.5);
    const double minus_x = KNOB_LEFT_X + KNOB_HALF_WIDTH / 2.0 + 2, plus_x = KNOB_RIGHT_X + KNOB_HALF_WIDTH / 2.0 - 2;
    cairo_move_to(cr, minus_x - 5, c.y);
    cairo_line_to(cr, minus_x + 5, c.y);
    cairo_move_to(cr, plus_x - 5, c.y);
    cairo_line_to(cr, plus_x + 5, c.y);
    cairo_move_to(cr, plus_x, c.y - 5);
    cairo_line_to(cr, plus_x, c.y + 5);
    cairo_stroke(cr);
}

void make_face(art::Output& out, uint32_t number, const art::Look& look) {
    art::Picture face(FACE_WIDTH, FACE_HEIGHT);
    cairo_t* cr = face.cr();
    art::draw_dial_face(cr, PIVOT, DIAL_RADIUS, BEZEL, look);
    const art::AngleLaw law = hundreds_law();
    const double rim = DIAL_RADIUS - BEZEL - 2;
    art::set_colour(cr, look.ink);
    art::draw_ticks(cr, law, PIVOT, 0, 980, 20, rim - 10, rim, 1.5);
    art::draw_ticks(cr, law, PIVOT, 0, 900, 100, rim - 22, rim, 4);
    art::draw_numerals(cr, law, PIVOT, 0, 900, 100, rim - 42, 30,
                       [](double v) { return std::to_string(int(std::lround(v / 100))); });
    art::text_centred(cr, "ALTITUDE", PIVOT.x, PIVOT.y - 58, 13);
    art::text_centred(cr, "100 FEET", PIVOT.x, PIVOT.y + 44, 10);
    art::text_centred(cr, "1000 FEET", PIVOT.x, PIVOT.y + 58, 10);
    art::text_centred(cr, "10000 FEET", PIVOT.x, PIVOT.y + 72, 10);
    draw_window_frame(cr, look);
    draw_knob(cr, look);
    out.bitmap(number, face);
}

// Blade lengths leave the tip a pixel or two short of the picture's right edge.
void make_hand(art::Output& out, uint32_t number, HandPicture p, double length, double width, const art::Look& look) {
    art::Picture hand(p.width, p.height);
    art::draw_needle(hand.cr(), {{double(p.pivot_x), double(p.pivot_y)}, length, p.pivot_x - 1.0, width,
                                 std::min(p.pivot_x, p.pivot_y) - 1.0, false},
                     look);
    out.bitmap(number, hand, art::BitDepth::palette8);
}

void make(art::Output& out) {
    for (bool lit : {false, true}) {
        const art::Look look = lit ? art::night_look() : art::day_look();
        make_face(out, lit ? LIT_FACE : DAY_FACE, look);
        make_hand(out, lit ? NIGHT_HUNDREDS_HAND : DAY_HUNDREDS_HAND, HUNDREDS_HAND, 119, 8, look);
        make_hand(out, lit ? NIGHT_THOUSANDS_HAND : DAY_THOUSANDS_HAND, THOUSANDS_HAND, 84, 12, look);
        make_hand(out, lit ? NIGHT_TEN_THOUSANDS_HAND : DAY_TEN_THOUSANDS_HAND, TEN_THOUSANDS_HAND, 50, 5, look);
    }
}

art::RegisterSet registered("altimeter", make);

}  // namespace
