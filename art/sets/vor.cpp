// Pictures and sound of the VOR indicator: the face with its OBS knob, the course card and its
// mask (the fixed inner face: TO and FR, the deviation dots and the course indices), the TO / NAV /
// FROM flag, the deviation bar, and the lit twins. Dots and flag rows come from the gauge's own
// layout, so that the bar and flag read where the values put them.
#include <cmath>

#include "artset.h"
#include "gauges/radio/vor/vor_art.h"
#include "radio_cards.h"
#include "sound/sounds.h"
#include "toolkit/parts.h"

namespace {

using namespace vor;

const art::Point centre = CARD_CENTRE;
const art::Point knob_centre{47.5, 265};
constexpr double BEZEL_RADIUS = 152, BEZEL_WIDTH = 14;

const art::CompassRose rose{.radius = 119,
                            .long_mark = 14,
                            .short_mark = 8,
                            .figures_at = 94,
                            .figure_size = 16,
                            .letters = true,
                            .north_mark = true};

void draw_face(art::Picture& face, const art::Look& look) {
    cairo_t* cr = face.cr();
    art::draw_dial_face(cr, centre, BEZEL_RADIUS, BEZEL_WIDTH, look);
    radio_art::draw_knob(cr, knob_centre, 28, "OBS", look);
}

void triangle(cairo_t* cr, art::Point tip, double half_width, double height) {
    cairo_move_to(cr, tip.x, tip.y);
    cairo_line_to(cr, tip.x - half_width, tip.y + height);
    cairo_line_to(cr, tip.x + half_width, tip.y + height);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The card shows through the ring; the inner face is drawn over it.
void make_mask(art::Output& out, unsigned number, const art::Look& look) {
    art::Picture mask(CARD_MASK_SIZE.w, CARD_MASK_SIZE.h);
    cairo_t* cr = mask.cr();
    const art::Point c{centre.x - CARD_MASK_AT.x, centre.y - CARD_MASK_AT.y};
    mask.see_through([&](cairo_t* m) {
        cairo_arc(m, c.x, c.y, CARD_RING_OUTER, 0, 2 * M_PI);
        cairo_arc_negative(m, c.x, c.y, CARD_RING_INNER, 2 * M_PI, 0);
    });
    art::set_colour(cr, look.face);
    cairo_arc(cr, c.x, c.y, CARD_RING_INNER, 0, 2 * M_PI);
    cairo_fill(cr);
    art::set_colour(cr, look.ink);
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, c.x, c.y, CARD_RING_INNER, 0, 2 * M_PI);
    cairo_stroke(cr);
    // Course indices over the ring, pointing at the figures under them.
    art::set_colour(cr, look.accent);
    triangle(cr, {c.x, c.y - CARD_RING_OUTER + 16}, 7, -16);
    triangle(cr, {c.x, c.y + CARD_RING_OUTER - 16}, 7, 16);
    // Deviation dots each side of the diamond at the bar's centre position.
    art::set_colour(cr, look.ink);
    const double dots_x = BAR_CENTRE_X - CARD_MASK_AT.x, dots_y = DOTS_ROW - CARD_MASK_AT.y;
    for (int k = 1; k <= DEVIATION_DOTS; ++k)
        for (int side : {-1, 1}) {
            cairo_arc(cr, dots_x + side * k * DOT_SPACING, dots_y, 2.5, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    cairo_move_to(cr, dots_x, dots_y - 6);
    cairo_line_to(cr, dots_x + 6, dots_y);
    cairo_line_to(cr, dots_x, dots_y + 6);
    cairo_line_to(cr, dots_x - 6, dots_y);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // TO beside the flag's TO triangle, FR beside its FROM triangle.
    const double labels_x = FLAG_AT.x + FLAG_SIZE.w + 16 - CARD_MASK_AT.x;
    art::text_centred(cr, "TO", labels_x, FLAG_AT.y + FLAG_TO_ROW - CARD_MASK_AT.y, 13);
    art::text_centred(cr, "FR", labels_x, FLAG_AT.y + FLAG_FROM_ROW - CARD_MASK_AT.y, 13);
    out.bitmap(number, mask);
}

void make_flags(art::Output& out, unsigned number, const art::Look& look) {
    const double mid = FLAG_SIZE.w / 2.0;
    for (int k = 0; k < 3; ++k) {
        art::Picture flag(FLAG_SIZE.w, FLAG_SIZE.h);
        cairo_t* cr = flag.cr();
        if (k == FLAG_NAV) {
            art::set_colour(cr, look.night ? art::Rgb{0.95, 0.25, 0.15} : art::Rgb{0.85, 0.1, 0.08});
            cairo_rectangle(cr, 1, 4, FLAG_SIZE.w - 2, FLAG_SIZE.h - 8);
            cairo_fill(cr);
            art::set_colour(cr, look.night ? look.ink : art::Rgb{1, 1, 1});
            const char* letters[] = {"N", "A", "V"};
            for (int i = 0; i < 3; ++i) art::text_centred(cr, letters[i], mid, 20 + i * 19, 14);
        } else {
            art::set_colour(cr, look.ink);
            const double row = k == FLAG_TO ? FLAG_TO_ROW : FLAG_FROM_ROW, h = 18;
            triangle(cr, {mid, k == FLAG_TO ? row - h / 2 : row + h / 2}, 9, k == FLAG_TO ? h : -h);
        }
        out.bitmap(number + 3 * k, flag, art::BitDepth::palette8);
    }
}

// The bar is painted only as long as the inner face is tall where full deflection puts it, so that
// its ends never run over the card's ring; the rest of its picture is transparent black.
void make_bar(art::Output& out, unsigned number, const art::Look& look) {
    art::Picture bar(BAR_SIZE.w, BAR_SIZE.h);
    const double full = DEVIATION_FULL_SCALE * BAR_PIXELS_PER_UNIT;
    const double outer_edge = std::fabs(BAR_CENTRE_X - CARD_CENTRE.x) + BAR_SIZE.w / 2.0 + full + 1;  // +1: whole pixels
    const double face = CARD_RING_INNER - 1;  // inside the ring's border
    const double half = std::floor(std::sqrt(face * face - outer_edge * outer_edge));
    cairo_t* cr = bar.cr();
    cairo_rectangle(cr, 0, CARD_CENTRE.y - half - BAR_AT.y, BAR_SIZE.w, 2 * half + 1);
    art::set_colour(cr, look.ink);
    cairo_fill(cr);
    out.bitmap(number, bar, art::BitDepth::palette8);
}

void make(art::Output& out) {
    // The overlay is open over the card, which the night card covers.
    radio_art::make_faces(out, FACE, NIGHT_FACE, FACE_SIZE.w, FACE_SIZE.h, centre, CARD_RING_OUTER - 1, draw_face);
    radio_art::make_card(out, CARD, CARD_SIZE.w, rose, art::day_look());
    radio_art::make_card(out, NIGHT_CARD, CARD_SIZE.w, rose, art::night_look());
    make_mask(out, CARD + 3, art::day_look());
    make_mask(out, NIGHT_CARD + 3, art::night_look());
    make_flags(out, FLAG, art::day_look());
    make_flags(out, NIGHT_FLAG, art::night_look());
    make_bar(out, BAR, art::day_look());
    make_bar(out, NIGHT_BAR, art::night_look());
    art::sound::write_module_sounds(out, "Korvan-Tessal-VOR2-2k-v1s");
}

art::RegisterSet registered("vor", make);

}  // namespace
