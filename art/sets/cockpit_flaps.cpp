// Pictures of the cockpit's flap position indicator: day and lit dials marked 0 to 45 degrees of
// flap, UP and DOWN, and the day and lit needles. The scale is placed from the needle's table.
#include "artset.h"
#include "gauges/cockpit/flaps/flaps_art.h"
#include "toolkit/toolkit.h"

namespace {

using namespace cockpit_flaps;

const art::Point pivot = PIVOT;

void make_face(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture face(FACE_SIZE, FACE_SIZE);
    cairo_t* cr = face.cr();
    art::draw_dial_face(cr, pivot, FACE_SIZE / 2.0 - 1, 10, look);
    // Ticks, numerals, UP and DOWN all take their angles from this law, so a change to the table
    // moves them together; FLAPS and DEGREES sit at fixed offsets from the pivot.
    const art::AngleLaw law = art::AngleLaw::from_table(flap_table, pivot);
    art::set_colour(cr, look.ink);
    art::draw_arc_band(cr, law, pivot, SCALE_FIRST, SCALE_LAST, 104, 2);
    art::draw_ticks(cr, law, pivot, SCALE_FIRST, SCALE_LAST, 5, 96, 106, 2);
    // First and last are the same value, so each call draws a single mark; it reaches further in
    // than the 5-degree ticks, to 86 instead of 96, and is twice as wide.
    for (double notch : aircraft::tessal::kFlapNotchesDeg) art::draw_ticks(cr, law, pivot, notch, notch, 1, 86, 106, 4);
    art::draw_numerals(cr, law, pivot, SCALE_FIRST, SCALE_LAST, 15, 68, 20);
    // The words clear the ends of the scale only while the table's angles grow with flap: UP
    // stands 22 degrees before the first mark, DOWN 28 past the last.
    art::text_centred(cr, "UP", art::polar(pivot, 80, law.degrees(SCALE_FIRST) - 22).x, art::polar(pivot, 80, law.degrees(SCALE_FIRST) - 22).y, 13);
    art::text_centred(cr, "DOWN", art::polar(pivot, 74, law.degrees(SCALE_LAST) + 28).x, art::polar(pivot, 74, law.degrees(SCALE_LAST) + 28).y, 13);
    art::text_centred(cr, "FLAPS", pivot.x - 52, pivot.y - 10, 16);
    art::text_centred(cr, "DEGREES", pivot.x - 52, pivot.y + 12, 10, art::Typeface::sans);
    out.bitmap(number, face);
}

void make_needle(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture needle(NEEDLE_WIDTH, NEEDLE_HEIGHT);
    art::draw_needle(needle.cr(), art::needle_across(NEEDLE_WIDTH, NEEDLE_PIVOT, 7, 6), look);
    out.bitmap(number, needle, art::BitDepth::palette8);
}

void make(art::Output& out) {
    // Look and number are paired only here; neither function checks that a night look goes with a
    // night number.
    make_face(out, art::day_look(), FACE);
    make_face(out, art::night_look(), NIGHT_FACE);
    make_needle(out, art::day_look(), DAY_NEEDLE);
    make_needle(out, art::night_look(), NIGHT_NEEDLE);
}

// Constructing this object hands over make under the set's name; nothing here calls it directly.
art::RegisterSet registered("cockpit_flaps", make);

}  // namespace
