// Pictures and sound of the DME: the front panel with its labels, unlit lamps and knobs, the small
// and large digit drums with their windows (day and lit), the mode selector's three positions,
// the lit lamps and the red warning bars. Drum digits are placed from the gauge's own drum
// layout, so that the digit in a window is the digit of the value.
#include <cmath>
#include <vector>

#include "artset.h"
#include "gauges/radio/dme/dme_art.h"
#include "radio_cards.h"
#include "sound/sounds.h"
#include "toolkit/parts.h"

namespace {

using namespace dme;

const art::Rgb PANEL{0.16, 0.16, 0.17};
const art::Rgb RECESS{0.04, 0.04, 0.04};
const art::Rgb YELLOW{0.98, 0.78, 0.10};
const art::Rgb RED{0.92, 0.10, 0.08};

art::Point centre_of(Box b) { return {b.x + b.w / 2.0, b.y + b.h / 2.0}; }

// The selector knob's centre on the gauge, and the direction in which it points at each mode name.
art::Point selector_centre() { return {SELECTOR_AT.x + SELECTOR_SIZE.w / 2.0, SELECTOR_AT.y + SELECTOR_SIZE.h / 2.0}; }
double mode_direction(int mode) {
    art::Point c = selector_centre(), to = centre_of(MODE_AREAS[mode]);
    return std::atan2(to.y - c.y, to.x - c.x) * 180.0 / M_PI;
}

// [SECTION] Front panel

// A lamp drawn by the toolkit into its own picture, laid onto the panel where its icon stands.
void lay_lamp(cairo_t* cr, PIXPOINT at, Size size, art::Rgb colour, const art::Look& look) {
    art::Picture lamp(size.w, size.h);
    art::draw_lamp(lamp, colour, false, look);
    cairo_set_source_surface(cr, lamp.surface(), at.x, at.y);
    cairo_paint(cr);
}

void window_recess(cairo_t* cr, PIXPOINT at, Size window) {
    art::set_colour(cr, RECESS);
    art::rounded_rect(cr, at.x - 3, at.y - 3, window.w + 6, window.h + 6, 3);
    cairo_fill(cr);
}

void make_background(art::Output& out) {
    const art::Look look = art::day_look();
    art::Picture panel(BACKGROUND_SIZE.w, BACKGROUND_SIZE.h);
    cairo_t* cr = panel.cr();
    art::set_colour(cr, PANEL);
    art::rounded_rect(cr, 0.5, 0.5, BACKGROUND_SIZE.w - 1, BACKGROUND_SIZE.h - 1, 10);
    cairo_fill(cr);
    art::set_colour(cr, look.metal_dark);
    for (art::Point s : {art::Point{12, 12}, {476, 12}, {12, 382}, {476, 382}}) {
        cairo_arc(cr, s.x, s.y, 5, 0, 2 * M_PI);
        cairo_fill(cr);
    }

    // The three counter rows, a label above each.
    for (PIXPOINT at : {MILES_TENS_AT, MILES_UNITS_AT, BEARING_HUNDREDS_AT, BEARING_TENS_AT, DISTANCE_TENS_AT,
                        DISTANCE_UNITS_AT})
        window_recess(cr, at, SMALL_WINDOW_SIZE);
    for (PIXPOINT at : {MILES_TENTHS_AT, BEARING_UNITS_AT, DISTANCE_TENTHS_AT}) window_recess(cr, at, LARGE_WINDOW_SIZE);
    art::set_colour(cr, look.ink);
    // Large enough to read with the instrument drawn at a quarter of its size on the panel.
    art::text_centred(cr, "NAUT. MILES", 306, 38, 21, art::Typeface::label);
    art::text_centred(cr, "BEARING", 318, 155, 21, art::Typeface::label);  // clear of the selector's APPR
    art::text_centred(cr, "DISTANCE", 306, 268, 21, art::Typeface::label);
    // The decimal points between units and tenths.
    for (PIXPOINT at : {MILES_TENTHS_AT, DISTANCE_TENTHS_AT}) {
        cairo_arc(cr, at.x - 4, at.y + LARGE_WINDOW_SIZE.h / 2.0 + 12, 2, 0, 2 * M_PI);
        cairo_fill(cr);
    }

    // The mode selector: its skirt, a mark towards each position and the position names.
    const art::Point sc = selector_centre();
    art::set_colour(cr, look.metal_dark);
    cairo_arc(cr, sc.x, sc.y, 50, 0, 2 * M_PI);
    cairo_fill(cr);
    art::set_colour(cr, look.ink);
    cairo_set_line_width(cr, 2);
    for (int mode = 0; mode < MODE_COUNT; ++mode) {
        art::Point a = art::polar(sc, 52, mode_direction(mode)), z = art::polar(sc, 60, mode_direction(mode));
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, z.x, z.y);
        cairo_stroke(cr);
    }
    const art::Point vor = centre_of(MODE_AREAS[0]), rnav = centre_of(MODE_AREAS[1]), appr = centre_of(MODE_AREAS[2]);
    art::text_centred(cr, "VOR", vor.x, vor.y - 9, 16, art::Typeface::label);
    art::text_centred(cr, "DME", vor.x, vor.y + 9, 16, art::Typeface::label);
    art::text_centred(cr, "R", rnav.x, rnav.y - 9, 16, art::Typeface::label);
    art::text_centred(cr, "NAV", rnav.x, rnav.y + 9, 16, art::Typeface::label);
    art::text_centred(cr, "APPR", appr.x - 6, appr.y, 15, art::Typeface::label);

    // The lamps as they look unlit; their lit pictures cover them.
    lay_lamp(cr, YELLOW_LAMP_AT, YELLOW_LAMP_SIZE, YELLOW, look);
    lay_lamp(cr, RED_LAMP_AT, RED_LAMP_SIZE, RED, look);

    // TEST button and the two knobs, each under its pair of areas.
    const art::Point test = {TEST_OFF_AREA.x + TEST_OFF_AREA.w, TEST_OFF_AREA.y + TEST_OFF_AREA.h / 2.0};
    art::set_colour(cr, look.metal);
    cairo_arc(cr, test.x, test.y, 19, 0, 2 * M_PI);
    cairo_fill(cr);
    art::set_colour(cr, look.metal_dark);
    cairo_arc(cr, test.x, test.y, 14, 0, 2 * M_PI);
    cairo_fill(cr);
    art::set_colour(cr, look.ink);
    art::text_centred(cr, "TEST", test.x, TEST_OFF_AREA.y - 12, 16, art::Typeface::label);
    for (Box left : {BEARING_KNOB_LEFT_AREA, DISTANCE_KNOB_LEFT_AREA})
        radio_art::draw_knob(cr, {double(left.x + left.w), left.y + left.h / 2.0}, 24, "", look);
    art::set_colour(cr, look.ink);
    art::text_centred(cr, "DME", 49, 366, 22, art::Typeface::label);
    out.bitmap(BACKGROUND, panel);
}

// [SECTION] Drums and windows

// A window shows its drum through its left columns; the columns right of the drum are the frame
// between drums.
void frame_beside_drum(art::Picture& window, int drum_width, const art::Look& look) {
    window.see_through_rect(0, 0, drum_width, window.height());
    art::set_colour(window.cr(), look.metal_dark);
    cairo_rectangle(window.cr(), drum_width, 0, window.width() - drum_width, window.height());
    cairo_fill(window.cr());
}

void make_small_drum(art::Output& out, unsigned number, const art::Look& look) {
    art::Picture drum(SMALL_DRUM_SIZE.w, SMALL_DRUM_SIZE.h);
    art::draw_digit_drum(drum, SMALL_DIGIT_SPACING, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}, look);
    out.bitmap(number, drum, art::BitDepth::palette8);

    art::Picture window(SMALL_WINDOW_SIZE.w, SMALL_WINDOW_SIZE.h);
    frame_beside_drum(window, SMALL_DRUM_SIZE.w, look);
    out.bitmap(number + 3, window, art::BitDepth::palette8);
}

// Digits on the left, a scale of ten marks a digit along the right edge.
constexpr double LARGE_DIGIT_COLUMN = 24;

void make_large_drum(art::Output& out, unsigned number, const art::Look& look) {
    art::Picture drum(LARGE_DRUM_SIZE.w, LARGE_DRUM_SIZE.h);
    const std::vector<int> digits(std::begin(LARGE_DRUM_DIGITS_TOP_DOWN), std::end(LARGE_DRUM_DIGITS_TOP_DOWN));
    art::draw_digit_drum(drum, {LARGE_DIGIT_SPACING, LARGE_FIRST_DIGIT_CENTRE, LARGE_DIGIT_COLUMN, 19}, digits, look);
    cairo_t* cr = drum.cr();
    art::set_colour(cr, look.ink);
    for (int k = -5; k <= int(digits.size()) * 10 + 5; ++k) {
        double y = LARGE_FIRST_DIGIT_CENTRE + k * LARGE_DIGIT_SPACING / 10.0;
        double length = k % 10 == 0 ? 8 : k % 5 == 0 ? 6 : 3;
        cairo_rectangle(cr, LARGE_DRUM_SIZE.w - length, y - 0.5, length, 1);
    }
    cairo_fill(cr);
    out.bitmap(number, drum, art::BitDepth::palette8);

    // The reading index: a short bar across the scale at the window's middle.
    art::Picture window(LARGE_WINDOW_SIZE.w, LARGE_WINDOW_SIZE.h);
    frame_beside_drum(window, LARGE_DRUM_SIZE.w, look);
    art::set_colour(window.cr(), look.accent);
    cairo_rectangle(window.cr(), LARGE_DIGIT_COLUMN + 2, LARGE_WINDOW_SIZE.h / 2, LARGE_WINDOW_SIZE.w, 1);
    cairo_fill(window.cr());
    out.bitmap(number + 3, window, art::BitDepth::palette8);
}

// [SECTION] Selector, lamps, warning bars

void make_selector(art::Output& out, int mode) {
    const art::Look look = art::day_look();
    art::Picture knob_picture(SELECTOR_SIZE.w, SELECTOR_SIZE.h);
    cairo_t* cr = knob_picture.cr();
    const art::Point c{SELECTOR_SIZE.w / 2.0, SELECTOR_SIZE.h / 2.0};
    const double d = mode_direction(mode);
    art::set_colour(cr, look.metal_dark);
    cairo_arc(cr, c.x, c.y, 34, 0, 2 * M_PI);
    cairo_fill(cr);
    // A bar knob along the pointing direction, its pointing end marked white.
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, d * M_PI / 180.0);
    art::rounded_rect(cr, -44, -11, 94, 22, 10);
    art::fill_metal(cr, 0, -11, 0, 11, look);
    art::set_colour(cr, look.ink);
    cairo_rectangle(cr, 10, -2, 38, 4);
    cairo_fill(cr);
    cairo_restore(cr);
    knob_picture.settle(PANEL);  // edges fade into the panel, not into black
    out.bitmap(SELECTOR + 3 * mode, knob_picture);
}

void make_lamp(art::Output& out, unsigned number, Size size, art::Rgb colour) {
    art::Picture unlit(size.w, size.h);  // all black: the panel's own unlit lamp shows
    out.bitmap(number, unlit, art::BitDepth::palette8);
    art::Picture lit(size.w, size.h);
    art::draw_lamp(lit, colour, true, art::day_look());
    lit.settle(PANEL);
    out.bitmap(number + 3, lit, art::BitDepth::palette8);
}

void make_warning_bar(art::Output& out, unsigned number, art::Rgb red) {
    art::Picture bar(WARNING_BAR_SIZE.w, WARNING_BAR_SIZE.h);
    cairo_t* cr = bar.cr();
    art::rounded_rect(cr, 0.5, 0.5, WARNING_BAR_SIZE.w - 1, WARNING_BAR_SIZE.h - 1, 4);
    art::set_colour(cr, red);
    cairo_fill(cr);
    art::set_colour(cr, art::mix(red, {0, 0, 0}, 0.45));
    art::rounded_rect(cr, 1.5, 1.5, WARNING_BAR_SIZE.w - 3, WARNING_BAR_SIZE.h - 3, 3);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    out.bitmap(number, bar, art::BitDepth::palette8);
}

void make(art::Output& out) {
    make_background(out);
    make_small_drum(out, SMALL_DRUM, art::day_look());
    make_small_drum(out, NIGHT_SMALL_DRUM, art::night_look());
    make_large_drum(out, LARGE_DRUM, art::day_look());
    make_large_drum(out, NIGHT_LARGE_DRUM, art::night_look());
    for (int mode = 0; mode < MODE_COUNT; ++mode) make_selector(out, mode);
    make_lamp(out, YELLOW_LAMP, YELLOW_LAMP_SIZE, YELLOW);
    make_lamp(out, RED_LAMP, RED_LAMP_SIZE, RED);
    make_warning_bar(out, WARNING_BAR, {0.78, 0.08, 0.07});
    make_warning_bar(out, NIGHT_WARNING_BAR, {0.90, 0.12, 0.08});
    art::sound::write_module_sounds(out, "Korvan-Tessal-DME-2k-v1s-BETA4");
}

art::RegisterSet registered("dme", make);

}  // namespace
