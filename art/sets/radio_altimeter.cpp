// Pictures of the radio altimeter: day and lit dials marked in hundreds of feet, the pointers,
// and the covers over the hub and the left wedge of the dial. Marks are placed from the
// pointer's own calibration table, the covers from the wedge the gauge's data describes.
#include <cmath>

#include "artset.h"
#include "gauges/flight/radio_altimeter/radio_altimeter_art.h"
#include "toolkit/dial.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"

namespace {

using namespace radio_altimeter;

const art::Point pivot = PIVOT;
constexpr double TICK_INNER = 47, TICK_OUTER = 56, NUMERAL_RADIUS = 63;

// Hundreds of feet, as the dial prints them.
std::string hundreds(double feet) { return std::to_string(std::lround(feet / 100)); }

void make_face(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture face(FACE_SIZE, FACE_SIZE);
    cairo_t* cr = face.cr();
    art::draw_dial_face(cr, {FACE_SIZE / 2.0, FACE_SIZE / 2.0}, FACE_SIZE / 2.0 - 1, 5, look);

    const art::AngleLaw law = art::AngleLaw::from_table(pointer_table, pivot);
    art::set_colour(cr, look.ink);
    art::draw_ticks(cr, law, pivot, 0, 500, 50, TICK_OUTER - 5, TICK_OUTER, 1.2);
    art::draw_ticks(cr, law, pivot, 600, 900, 100, TICK_OUTER - 6, TICK_OUTER, 1.6);
    for (double feet : {1500.0, 2500.0}) art::draw_ticks(cr, law, pivot, feet, feet, 1, TICK_OUTER - 6, TICK_OUTER, 1.6);
    for (double feet : {100.0, 200.0, 300.0, 400.0, 500.0, 1000.0, 2000.0}) {
        art::draw_ticks(cr, law, pivot, feet, feet, 1, TICK_INNER, TICK_OUTER, 2.6);
        art::draw_numerals(cr, law, pivot, feet, feet, 1, NUMERAL_RADIUS, 10, hundreds);
    }
    out.bitmap(number, face);
}

void make_pointer(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture pointer(POINTER_WIDTH, POINTER_HEIGHT);
    art::draw_needle(pointer.cr(),
                     {.pivot = POINTER_PIVOT,
                      .length = POINTER_WIDTH - POINTER_PIVOT.x - 1.0,
                      .tail = POINTER_PIVOT.x - 0.5,
                      .width = 7,
                      .hub_radius = 3,
                      .accent_tip = false},
                     look);
    out.bitmap(number, pointer, art::BitDepth::palette8);
}

// The wedge between its two directions, cut to its box, and the hub.
void cover_path(cairo_t* cr) {
    constexpr double to_radians = M_PI / 180.0;
    cairo_move_to(cr, pivot.x, pivot.y);
    cairo_arc(cr, pivot.x, pivot.y, 2 * FACE_SIZE, COVER_FROM_DEGREES * to_radians, COVER_TO_DEGREES * to_radians);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, pivot.x, pivot.y, HUB_RADIUS, 0, 2 * M_PI);
}

void make_cover(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture cover(FACE_SIZE, FACE_SIZE);
    cairo_t* cr = cover.cr();
    cairo_rectangle(cr, COVER_LEFT, COVER_TOP, COVER_RIGHT - COVER_LEFT + 1, COVER_BOTTOM - COVER_TOP + 1);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cover_path(cr);
    art::set_colour(cr, art::mix(look.face, look.metal_dark, 0.6));
    cairo_fill(cr);
    art::set_colour(cr, look.ink);
    art::text_centred(cr, "FEET", 41, 72, 8, art::Typeface::sans);
    art::text_centred(cr, "x100", 41, 84, 8, art::Typeface::sans);
    art::set_colour(cr, look.metal);
    cairo_arc(cr, pivot.x, pivot.y, 3, 0, 2 * M_PI);
    cairo_fill(cr);
    out.bitmap(number, cover, art::BitDepth::palette8);
}

void make(art::Output& out) {
    make_face(out, art::day_look(), FACE);
    make_face(out, art::night_look(), NIGHT_FACE);
    make_pointer(out, art::day_look(), DAY_POINTER);
    make_pointer(out, art::night_look(), NIGHT_POINTER);
    make_cover(out, art::day_look(), DAY_COVER);
    make_cover(out, art::night_look(), NIGHT_COVER);
}

art::RegisterSet registered("radio_altimeter", make);

}  // namespace
