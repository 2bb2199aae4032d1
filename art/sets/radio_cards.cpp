/*
 * Paints card, face and knob artwork with cairo. The card and face functions build their own
 * pictures and hand them to the output, while draw_knob draws into a context its caller owns. The
 * functions share no state, so their order does not matter.
 */
#include "radio_cards.h"

#include <cmath>

namespace radio_art {

void make_card(art::Output& out, unsigned number, int size, const art::CompassRose& rose, const art::Look& look) {
    art::Picture card(size, size);
    cairo_t* cr = card.cr();
    const art::Point centre{size / 2.0, size / 2.0};
    art::set_colour(cr, look.face);
    cairo_arc(cr, centre.x, centre.y, size / 2.0, 0, 2 * M_PI);
    cairo_fill(cr);
    art::draw_compass_rose(cr, centre, 0.0, rose, look);
    out.bitmap(number, card);
}

void make_faces(art::Output& out, unsigned day, unsigned night, int width, int height, art::Point card_centre,
                double open_radius, void (*draw)(art::Picture&, const art::Look&)) {
    art::Picture face(width, height);
    draw(face, art::day_look());
    out.bitmap(day, face);

    art::Picture overlay(width, height);
    draw(overlay, art::night_look());
    cairo_t* cr = overlay.cr();
    cairo_save(cr);
    // CLEAR erases what the disc covers whatever the source colour, so it must follow draw, which
    // would otherwise paint the opening shut.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, card_centre.x, card_centre.y, open_radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
    out.bitmap(night, overlay);
}

void draw_knob(cairo_t* cr, art::Point c, double radius, const char* legend, const art::Look& look) {
    art::set_colour(cr, look.metal_dark);
    cairo_arc(cr, c.x, c.y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    art::set_colour(cr, look.metal);
    cairo_set_line_width(cr, 1.5);
    // 36 strokes, 10 degrees apart, gather in one path. Stroking empties that path, so the cap's
    // arc below starts without a line joining it to the last stroke.
    for (int k = 0; k < 36; ++k) {
        art::Point a = art::polar(c, radius - 4, k * 10.0), z = art::polar(c, radius, k * 10.0);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, z.x, z.y);
    }
    cairo_stroke(cr);
    cairo_arc(cr, c.x, c.y, radius * 0.7, 0, 2 * M_PI);
    cairo_fill(cr);
    if (legend && *legend) {
        art::set_colour(cr, look.face);
        art::text_centred(cr, legend, c.x, c.y, radius * 0.45);
    }
}

}  // namespace radio_art
