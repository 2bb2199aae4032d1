// Pictures of the cockpit's airspeed indicator: day and lit dials marked 40 to 240 knots with the
// aircraft's arcs and red line, and the day and lit needles. The scale is placed from the needle's
// own calibration table.
#include <string>

#include "artset.h"
#include "gauges/cockpit/airspeed/airspeed_art.h"
#include "toolkit/toolkit.h"

namespace {

using namespace cockpit_airspeed;

const art::Point pivot = PIVOT;

// The arcs' paint: by night the same colours, lit, a little paler.
art::Rgb arc_colour(art::Rgb day, const art::Look& look) { return look.night ? art::mix(day, {1, 1, 0.8}, 0.25) : day; }

void make_face(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture face(FACE_SIZE, FACE_SIZE);
    cairo_t* cr = face.cr();
    art::draw_dial_face(cr, pivot, FACE_SIZE / 2.0 - 1, 12, look);
    const art::AngleLaw law = art::AngleLaw::from_table(knots_table, pivot);

    // The arcs: white inside (flaps down), green and yellow outside, the red line across both.
    art::set_colour(cr, arc_colour({0.93, 0.93, 0.93}, look));
    art::draw_arc_band(cr, law, pivot, WHITE_FROM, WHITE_TO, 111, 7);
    art::set_colour(cr, arc_colour({0.13, 0.66, 0.22}, look));
    art::draw_arc_band(cr, law, pivot, GREEN_FROM, GREEN_TO, 122, 10);
    art::set_colour(cr, arc_colour({0.95, 0.78, 0.10}, look));
    art::draw_arc_band(cr, law, pivot, YELLOW_FROM, YELLOW_TO, 122, 10);
    art::set_colour(cr, arc_colour({0.90, 0.10, 0.08}, look));
    art::draw_ticks(cr, law, pivot, RED_LINE, RED_LINE, 1, 104, 134, 5);

    art::set_colour(cr, look.ink);
    art::draw_ticks(cr, law, pivot, SCALE_FIRST, SCALE_LAST, 5, 127, 136, 1.6);
    art::draw_ticks(cr, law, pivot, SCALE_FIRST, SCALE_LAST, 10, 117, 136, 3);
    art::draw_numerals(cr, law, pivot, SCALE_FIRST, SCALE_LAST, 20, 92, 22);

    art::text_centred(cr, "AIRSPEED", pivot.x, 112, 13, art::Typeface::sans);
    art::text_centred(cr, "KNOTS", pivot.x, 196, 15);
    out.bitmap(number, face);
}

void make_needle(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture needle(NEEDLE_WIDTH, NEEDLE_HEIGHT);
    art::draw_needle(needle.cr(), art::needle_across(NEEDLE_WIDTH, NEEDLE_PIVOT, 8, 7), look);
    out.bitmap(number, needle, art::BitDepth::palette8);
}

void make(art::Output& out) {
    make_face(out, art::day_look(), FACE);
    make_face(out, art::night_look(), NIGHT_FACE);
    make_needle(out, art::day_look(), DAY_NEEDLE);
    make_needle(out, art::night_look(), NIGHT_NEEDLE);
}

art::RegisterSet registered("cockpit_airspeed", make);

}  // namespace
