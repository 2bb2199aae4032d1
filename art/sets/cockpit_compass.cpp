// Pictures of the cockpit's magnetic compass: the black case with its window, the card seen
// edge-on (day, and lit by the compass's own lamp), and the window pictures with the lubber line.
// The window's sides fade into shadow, as the card's rim curves away behind the glass: an ordered
// dither of shadow over the see-through area, which the renderer's scaling blends.
#include <algorithm>
#include <cmath>
#include <string>

#include "artset.h"
#include "gauges/cockpit/compass/compass_art.h"
#include "toolkit/toolkit.h"

namespace {

using namespace cockpit_compass;

// The card's band within the strip's height: the rim on top, the marks hanging from it, the
// figures below.
constexpr double RIM_Y = 7, BAND_BOTTOM = 55;

std::string card_label(int heading) {
    switch (heading) {
    case 0: return "N";
    case 90: return "E";
    case 180: return "S";
    case 270: return "W";
    default: return std::to_string(heading / 10);
    }
}

// The column of the card where `heading` stands; headings beyond 0 .. 360 lie past the strip's norths.
double column_of(double heading) { return FIRST_NORTH_COLUMN + (360.0 - heading) * PIXELS_PER_DEGREE; }

void make_card(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture card(CARD_WIDTH, WINDOW_HEIGHT);
    cairo_t* cr = card.cr();
    const art::Rgb liquid = look.night ? art::Rgb{0.10, 0.08, 0.04} : art::Rgb{0.16, 0.13, 0.08};
    const art::Rgb band = look.night ? art::Rgb{0.06, 0.06, 0.05} : art::Rgb{0.09, 0.09, 0.09};
    card.fill(liquid);
    cairo_rectangle(cr, 0, RIM_Y, CARD_WIDTH, BAND_BOTTOM - RIM_Y);
    art::set_colour(cr, band);
    cairo_fill(cr);
    art::set_colour(cr, art::mix(look.ink, band, 0.35));  // the rim's edge catches the light
    art::stroke_line(cr, {0, RIM_Y}, {double(CARD_WIDTH), RIM_Y}, 2);

    // Every heading whose mark or figure reaches into the strip, from beyond its right end (the
    // lowest headings) to beyond its left end.
    for (int h = -60; h <= 420; h += 5) {
        const double x = column_of(h);
        if (x < -20 || x > CARD_WIDTH + 20) continue;
        const int heading = ((h % 360) + 360) % 360;
        art::set_colour(cr, look.ink);
        const double length = heading % 10 == 0 ? 14 : 8;
        art::stroke_line(cr, {x, RIM_Y}, {x, RIM_Y + length}, heading % 30 == 0 ? 3 : 2);
        if (heading % 30 == 0) {
            if (heading % 90 == 0 && look.night) art::set_colour(cr, look.ink);
            else if (heading % 90 == 0) art::set_colour(cr, {1.0, 1.0, 1.0});
            art::text_centred(cr, card_label(heading), x, 38, heading % 90 == 0 ? 24 : 19);
        }
    }
    out.bitmap(number, card, art::BitDepth::palette8);
}

// The window: a dark frame, the see-through glass with shaded sides, and the lubber line.
void make_window(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture window(WINDOW_WIDTH, WINDOW_HEIGHT);
    cairo_t* cr = window.cr();
    const art::Rgb frame = look.night ? art::Rgb{0.05, 0.05, 0.05} : art::Rgb{0.10, 0.10, 0.11};
    // The frame around the glass; the glass itself left uncovered, to become see-through.
    auto glass = [](cairo_t* c) { art::rounded_rect(c, 3, 3, WINDOW_WIDTH - 6, WINDOW_HEIGHT - 6, 8); };
    cairo_rectangle(cr, 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
    glass(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    art::set_colour(cr, frame);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    window.see_through(glass);
    const art::Rgb lubber = look.night ? look.accent : art::Rgb{0.95, 0.55, 0.12};
    art::set_colour(cr, lubber);
    // Over the marks above and below the figures, so that the figure under it stays readable.
    art::stroke_line(cr, {LUBBER_COLUMN + 0.5, 3}, {LUBBER_COLUMN + 0.5, RIM_Y + 18}, 3);
    art::stroke_line(cr, {LUBBER_COLUMN + 0.5, BAND_BOTTOM - 2}, {LUBBER_COLUMN + 0.5, WINDOW_HEIGHT - 3.0}, 3);
    window.settle();

    // Shadow at the sides: none in the middle half, nearly all at the frame.
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const uint32_t shadow = art::to_rgb24(art::mix(frame, {0, 0, 0}, 0.2));
    for (int y = 0; y < WINDOW_HEIGHT; ++y)
        for (int x = 0; x < WINDOW_WIDTH; ++x) {
            if (window.pixel(x, y) != art::SEE_THROUGH_RGB) continue;
            const double from_middle = std::fabs(x + 0.5 - WINDOW_WIDTH / 2.0) / (WINDOW_WIDTH / 2.0);  // 0 .. 1
            const double shade = std::clamp((from_middle - 0.5) / 0.5, 0.0, 1.0) * 0.9;
            if (shade * 16 > bayer[y % 4][x % 4] + 0.5) window.put_pixel(x, y, shadow);
        }
    out.bitmap(number, window, art::BitDepth::palette8);
}

void screw(cairo_t* cr, double x, double y, const art::Look& look) {
    cairo_arc(cr, x, y, 4, 0, 2 * M_PI);
    art::set_colour(cr, look.metal);
    cairo_fill(cr);
    art::set_colour(cr, look.metal_dark);
    art::stroke_line(cr, {x - 3, y}, {x + 3, y}, 1.2);
}

// The case: a black body on a bracket from the windscreen's post, the window's bezel, and the
// compensator's two adjusting screws below.
void make_case(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture picture(CASE_WIDTH, CASE_HEIGHT);
    cairo_t* cr = picture.cr();
    const art::Rgb body = {0.11, 0.11, 0.12};
    cairo_rectangle(cr, CASE_WIDTH / 2.0 - 22, 0, 44, 20);  // the bracket
    art::fill_metal(cr, CASE_WIDTH / 2.0 - 22, 0, CASE_WIDTH / 2.0 + 22, 20, look);
    art::rounded_rect(cr, 8, 14, CASE_WIDTH - 16, CASE_HEIGHT - 20, 26);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 14, 0, CASE_HEIGHT);
    cairo_pattern_add_color_stop_rgb(p, 0, body.r + 0.12, body.g + 0.12, body.b + 0.12);
    cairo_pattern_add_color_stop_rgb(p, 0.3, body.r, body.g, body.b);
    cairo_pattern_add_color_stop_rgb(p, 1, body.r * 0.6, body.g * 0.6, body.b * 0.6);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The bezel around the window.
    art::rounded_rect(cr, WINDOW_X - 5, WINDOW_Y - 5, WINDOW_WIDTH + 10, WINDOW_HEIGHT + 10, 12);
    art::fill_metal(cr, WINDOW_X - 5, WINDOW_Y - 5, WINDOW_X + WINDOW_WIDTH + 5, WINDOW_Y + WINDOW_HEIGHT + 5, look);
    // The compensator.
    const double y = WINDOW_Y + WINDOW_HEIGHT + 25;
    screw(cr, CASE_WIDTH / 2.0 - 30, y, look);
    screw(cr, CASE_WIDTH / 2.0 + 30, y, look);
    art::set_colour(cr, art::mix(look.ink, body, 0.3));
    art::text_centred(cr, "N-S", CASE_WIDTH / 2.0 - 30, y + 14, 9, art::Typeface::label);
    art::text_centred(cr, "E-W", CASE_WIDTH / 2.0 + 30, y + 14, 9, art::Typeface::label);
    out.bitmap(number, picture);
}

void make(art::Output& out) {
    make_case(out, art::day_look(), CASE);
    make_card(out, art::day_look(), DAY_CARD);
    make_window(out, art::day_look(), DAY_WINDOW);
    make_card(out, art::night_look(), NIGHT_CARD);
    make_window(out, art::night_look(), NIGHT_WINDOW);
}

art::RegisterSet registered("cockpit_compass", make);

}  // namespace
