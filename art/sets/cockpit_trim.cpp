// Pictures of the cockpit's elevator trim indicator: day and lit plates with the upright scale,
// NOSE DOWN at the top and NOSE UP at the bottom, and the day and lit pointers.
#include "artset.h"
#include "gauges/cockpit/trim/trim_art.h"
#include "toolkit/toolkit.h"

namespace {

using namespace cockpit_trim;

void make_face(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture face(FACE_WIDTH, FACE_HEIGHT);
    cairo_t* cr = face.cr();
    art::rounded_rect(cr, 1, 1, FACE_WIDTH - 2, FACE_HEIGHT - 2, 14);
    art::fill_metal(cr, 0, 0, FACE_WIDTH, FACE_HEIGHT, look);
    art::rounded_rect(cr, 8, 8, FACE_WIDTH - 16, FACE_HEIGHT - 16, 9);
    art::set_colour(cr, look.face);
    cairo_fill(cr);

    // The scale: reading -1 at the top, 1 at the bottom, as the pointer slides.
    const art::LinearScale scale{{SCALE_X, double(SCALE_MIDDLE_Y - SCALE_HALF_LENGTH)},
                                 {SCALE_X, double(SCALE_MIDDLE_Y + SCALE_HALF_LENGTH)}, -1, 1};
    art::set_colour(cr, look.ink);
    art::stroke_line(cr, scale.position(-1), scale.position(1), 2);
    art::draw_linear_ticks(cr, scale, -1, 1, 0.1, -10, 2);  // to the right of the line
    art::draw_linear_ticks(cr, scale, -1, 1, 0.5, -20, 3);
    // Neutral, in the accent colour.
    art::set_colour(cr, look.accent);
    art::stroke_line(cr, scale.position(0), {SCALE_X + 28.0, double(SCALE_MIDDLE_Y)}, 4);

    art::set_colour(cr, look.ink);
    art::text_centred(cr, "NOSE", FACE_WIDTH / 2.0, 24, 13);
    art::text_centred(cr, "DOWN", FACE_WIDTH / 2.0, 40, 13);
    art::text_centred(cr, "NOSE", FACE_WIDTH / 2.0, FACE_HEIGHT - 40, 13);
    art::text_centred(cr, "UP", FACE_WIDTH / 2.0, FACE_HEIGHT - 24, 13);
    art::text_centred(cr, "TRIM", 104, SCALE_MIDDLE_Y - 70, 11, art::Typeface::sans);
    out.bitmap(number, face);
}

// A wedge pointing right, its tip at the picture's right edge, halfway down.
void make_pointer(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture pointer(POINTER_WIDTH, POINTER_HEIGHT);
    cairo_t* cr = pointer.cr();
    cairo_move_to(cr, 1, 1);
    cairo_line_to(cr, POINTER_WIDTH - 1.0, POINTER_HEIGHT / 2.0);
    cairo_line_to(cr, 1, POINTER_HEIGHT - 1.0);
    cairo_close_path(cr);
    art::set_colour(cr, look.ink);
    cairo_fill(cr);
    out.bitmap(number, pointer, art::BitDepth::palette8);
}

void make(art::Output& out) {
    make_face(out, art::day_look(), FACE);
    make_face(out, art::night_look(), NIGHT_FACE);
    make_pointer(out, art::day_look(), DAY_POINTER);
    make_pointer(out, art::night_look(), NIGHT_POINTER);
}

art::RegisterSet registered("cockpit_trim", make);

}  // namespace
