// Pictures of the suction gauge: day and lit dials marked 0 to 10 inches of mercury, and the
// day and lit pointers. The scale is placed from the pointer's own calibration table.
#include <string>

#include "artset.h"
#include "gauges/flight/suction/suction_art.h"
#include "toolkit/dial.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"

namespace {

using namespace suction;

const art::Point pivot = PIVOT;

// Inches of mercury to pointer angle: from the table's 0 point clockwise to its mirror image
// about the vertical through the pivot.
art::AngleLaw inch_law() {
    double zero = art::AngleLaw::from_table(pointer_table, pivot).degrees(0.0);
    double ten = 540.0 - zero;  // the mirror image, one turn on
    return art::AngleLaw::linear(SCALE_FIRST, zero, SCALE_LAST, ten);
}

void make_face(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture face(FACE_SIZE, FACE_SIZE);
    cairo_t* cr = face.cr();
    const art::Point centre{FACE_SIZE / 2.0, FACE_SIZE / 2.0};
    art::draw_dial_face(cr, centre, FACE_SIZE / 2.0 - 1, 12, look);

    const art::AngleLaw law = inch_law();
    // The normal band in green (lit: a paler green), the limit marks in red.
    cairo_set_source_rgb(cr, look.night ? 0.45 : 0.15, look.night ? 0.85 : 0.62, look.night ? 0.45 : 0.22);
    art::draw_arc_band(cr, law, pivot, GREEN_FROM, GREEN_TO, 95, 9);
    art::set_colour(cr, look.ink);
    art::draw_ticks(cr, law, pivot, SCALE_FIRST, SCALE_LAST, 0.5, 88, 100, 2);
    art::draw_ticks(cr, law, pivot, SCALE_FIRST, SCALE_LAST, 1.0, 78, 100, 4);
    art::draw_numerals(cr, law, pivot, SCALE_FIRST, SCALE_LAST, 1.0, 115, 19);
    art::set_colour(cr, look.accent);
    art::draw_ticks(cr, law, pivot, GREEN_FROM, GREEN_TO, GREEN_TO - GREEN_FROM, 76, 104, 4);

    art::set_colour(cr, look.ink);
    // In the gap at the bottom of the scale, where the pointer never goes.
    art::text_centred(cr, "IN. HG", pivot.x, 228, 12, art::Typeface::sans);
    art::text_centred(cr, "SUCTION", pivot.x, 252, 16);
    out.bitmap(number, face);
}

void make_pointer(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture pointer(POINTER_WIDTH, POINTER_HEIGHT);
    art::draw_needle(pointer.cr(), art::needle_across(POINTER_WIDTH, POINTER_PIVOT, 7, 5), look);
    out.bitmap(number, pointer, art::BitDepth::palette8);
}

void make(art::Output& out) {
    make_face(out, art::day_look(), FACE);
    make_face(out, art::night_look(), NIGHT_FACE);
    make_pointer(out, art::day_look(), DAY_POINTER);
    make_pointer(out, art::night_look(), NIGHT_POINTER);
}

art::RegisterSet registered("suction", make);

}  // namespace
