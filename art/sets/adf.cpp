// Pictures of the ADF: the face with its index marks every 45 degrees and the HDG knob, the
// compass card and its mask (aeroplane symbol and top index), the bearing needle, and the lit
// twins. The index marks lie on the needle's own calibration points, so that the needle reads
// against them by construction.
#include <cmath>

#include "artset.h"
#include "gauges/radio/adf/adf_art.h"
#include "radio_cards.h"
#include "toolkit/parts.h"

namespace {

using namespace adf;

const art::Point centre = CARD_CENTRE;
const art::Point pivot = NEEDLE_PIVOT;
const art::Point knob_centre{270, 267};
constexpr double BEZEL_RADIUS = 148, BEZEL_WIDTH = 12;

const art::CompassRose rose{.radius = CARD_TICKS_OUTER,
                            .long_mark = 13,
                            .short_mark = 7,
                            .figures_at = CARD_FIGURES_AT,
                            .figure_size = 17,
                            .letters = false,
                            .north_mark = true};

void draw_face(art::Picture& face, const art::Look& look) {
    cairo_t* cr = face.cr();
    art::draw_dial_face(cr, centre, BEZEL_RADIUS, BEZEL_WIDTH, look);
    // Index marks every 45 degrees of bearing, placed by the needle's table.
    const art::AngleLaw law = art::AngleLaw::from_table(needle_table, pivot);
    art::set_colour(cr, look.ink);
    art::draw_ticks(cr, law, pivot, 0, 315, 45, INDEX_MARKS_INNER, INDEX_MARKS_OUTER, 3);
    radio_art::draw_knob(cr, knob_centre, 24, "HDG", look);
}

// The card shows through the disc; the aeroplane and the top index are drawn over it.
void make_mask(art::Output& out, unsigned number, const art::Look& look) {
    art::Picture mask(CARD_MASK_SIZE.w, CARD_MASK_SIZE.h);
    cairo_t* cr = mask.cr();
    const art::Point c{centre.x - CARD_MASK_AT.x, centre.y - CARD_MASK_AT.y};
    mask.see_through([&](cairo_t* m) { cairo_arc(m, c.x, c.y, CARD_DISC_RADIUS, 0, 2 * M_PI); });
    art::set_colour(cr, look.accent);
    cairo_move_to(cr, c.x, c.y - CARD_DISC_RADIUS + 14);
    cairo_line_to(cr, c.x - 6, c.y - CARD_DISC_RADIUS);
    cairo_line_to(cr, c.x + 6, c.y - CARD_DISC_RADIUS);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The aeroplane, nose up: fuselage, wings and tailplane.
    art::set_colour(cr, look.ink);
    cairo_rectangle(cr, c.x - 2.5, c.y - 22, 5, 40);
    cairo_rectangle(cr, c.x - 24, c.y - 6, 48, 5);
    cairo_rectangle(cr, c.x - 10, c.y + 13, 20, 4);
    cairo_fill(cr);
    out.bitmap(number, mask);
}

void make_needle(art::Output& out, unsigned number, const art::Look& look) {
    art::Picture needle(NEEDLE_SIZE.w, NEEDLE_SIZE.h);
    art::draw_needle(needle.cr(), art::needle_across(NEEDLE_SIZE.w, NEEDLE_PICTURE_PIVOT, 9, 6, true), look);
    out.bitmap(number, needle, art::BitDepth::palette8);
}

void make(art::Output& out) {
    // The overlay is open over the card, which the night card covers.
    radio_art::make_faces(out, FACE, NIGHT_FACE, FACE_SIZE.w, FACE_SIZE.h, centre, CARD_DISC_RADIUS - 1, draw_face);
    radio_art::make_card(out, CARD, CARD_SIZE.w, rose, art::day_look());
    radio_art::make_card(out, NIGHT_CARD, CARD_SIZE.w, rose, art::night_look());
    make_mask(out, CARD + 3, art::day_look());
    make_mask(out, NIGHT_CARD + 3, art::night_look());
    make_needle(out, NEEDLE, art::day_look());
    make_needle(out, NIGHT_NEEDLE, art::night_look());
}

art::RegisterSet registered("adf", make);

}  // namespace
