// Pictures of the attitude indicator: the face with its bank index, the horizon texture with
// its pitch ladder, the bank ring, and the masks through which they show (the ring's mask also
// carries the lower bezel and the miniature aircraft). Day and lit versions of each.
#include <cmath>

#include "artset.h"
#include "gauges/flight/attitude/attitude_art.h"
#include "toolkit/dial.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"

namespace {

using namespace attitude;

// The lower bezel's top edge lies this far below the ring's centre, in ring radii.
constexpr double BEZEL_TOP = 0.62;

struct Colours {
    art::Rgb sky, ground, line, aircraft;
};
Colours colours(const art::Look& look) {
    if (look.night) return {{0.16, 0.19, 0.25}, {0.13, 0.09, 0.05}, look.ink, {1.0, 0.62, 0.20}};
    return {{0.47, 0.56, 0.68}, {0.30, 0.21, 0.13}, look.ink, {0.98, 0.55, 0.08}};
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// The miniature aircraft: wings either side of a centre dot on the horizon's level at pitch 0,
// and the stand down to `stand_foot`.
void draw_miniature_aircraft(cairo_t* cr, art::Point at, double stand_foot, art::Rgb colour) {
    art::set_colour(cr, colour);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    line(cr, at.x - 62, at.y, at.x - 20, at.y, 5);
    line(cr, at.x + 20, at.y, at.x + 62, at.y, 5);
    line(cr, at.x - 20, at.y, at.x - 12, at.y + 8, 4);
    line(cr, at.x + 20, at.y, at.x + 12, at.y + 8, 4);
    line(cr, at.x - 12, at.y + 8, at.x + 12, at.y + 8, 4);
    line(cr, at.x, at.y + 8, at.x, stand_foot, 4);
    cairo_arc(cr, at.x, at.y, 4, 0, 2 * M_PI);
    cairo_fill(cr);
}

// The face: bezel, dark dial, the fixed bank index over the ring's top and the miniature aircraft
// (which the ring's mask draws again over the moving pictures).
void make_face(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture face(FACE_SIZE, FACE_SIZE);
    cairo_t* cr = face.cr();
    art::draw_dial_face(cr, {FACE_SIZE / 2.0, FACE_SIZE / 2.0}, FACE_SIZE / 2.0 - 1, 12, look);
    const double top = RING_CENTRE.y - RING_OUTER_RADIUS;
    art::set_colour(cr, look.ink);
    cairo_move_to(cr, RING_CENTRE.x, top + 1);
    cairo_line_to(cr, RING_CENTRE.x - 8, top - 13);
    cairo_line_to(cr, RING_CENTRE.x + 8, top - 13);
    cairo_close_path(cr);
    cairo_fill(cr);
    draw_miniature_aircraft(cr, HORIZON_CENTRE, RING_CENTRE.y + BEZEL_TOP * RING_OUTER_RADIUS - 10,
                            colours(look).aircraft);
    out.bitmap(number, face);
}

// The horizon: sky above the middle row, ground below, the horizon line and a pitch ladder every
// 5 degrees, in texture pixels (the host draws the texture at 1 / HORIZON_TEXTURE_SCALE).
void make_horizon(art::Output& out, const art::Look& look, unsigned number) {
    const Colours c = colours(look);
    art::Picture texture(TEXTURE_SIZE, TEXTURE_SIZE);
    cairo_t* cr = texture.cr();
    const double middle = TEXTURE_SIZE / 2.0;
    texture.fill(c.sky);
    art::set_colour(cr, c.ground);
    cairo_rectangle(cr, 0, middle, TEXTURE_SIZE, middle);
    cairo_fill(cr);

    const double per_degree = PITCH_PIXELS_PER_DEGREE * HORIZON_TEXTURE_SCALE;
    art::set_colour(cr, c.line);
    line(cr, 0, middle, TEXTURE_SIZE, middle, 1.4);
    for (int degrees = -30; degrees <= 30; degrees += 5) {
        if (degrees == 0) continue;
        double y = middle - degrees * per_degree;
        double half = degrees % 10 == 0 ? 11 : 5;
        line(cr, middle - half, y, middle + half, y, 0.8);
        if (degrees % 10 == 0 && std::abs(degrees) <= 20) {
            std::string label = std::to_string(std::abs(degrees));
            art::text_centred(cr, label, middle - half - 5, y, 4.5, art::Typeface::sans);
            art::text_centred(cr, label, middle + half + 5, y, 4.5, art::Typeface::sans);
        }
    }
    out.bitmap(number, texture);
}

// The horizon's mask: a disc about the horizon's turn centre, see-through, black elsewhere.
void make_horizon_mask(art::Output& out, unsigned number) {
    art::Picture mask(HORIZON_MASK_WIDTH, HORIZON_MASK_HEIGHT);
    mask.see_through([](cairo_t* m) {
        cairo_arc(m, HORIZON_CENTRE.x - HORIZON_MASK_AT.x, HORIZON_CENTRE.y - HORIZON_MASK_AT.y, HORIZON_RADIUS, 0,
                  2 * M_PI);
    });
    out.bitmap(number, mask, art::BitDepth::palette8);
}

// The bank ring, centred in its texture: sky above, ground below, open (black) inside, with
// bank marks at the top (every 10 degrees to 30, then 45 and 60) and level marks at the sides.
void make_ring(art::Output& out, const art::Look& look, unsigned number) {
    const Colours c = colours(look);
    art::Picture texture(TEXTURE_SIZE, TEXTURE_SIZE);
    cairo_t* cr = texture.cr();
    const art::Point centre{TEXTURE_SIZE / 2.0, TEXTURE_SIZE / 2.0};
    const double outer = TEXTURE_SIZE / 2.0, inner = RING_INNER_RADIUS * RING_TEXTURE_SCALE;
    const double edge = RING_OUTER_RADIUS * RING_TEXTURE_SCALE;  // where the mask ends the ring
    for (bool upper : {true, false}) {
        art::set_colour(cr, upper ? c.sky : c.ground);
        double from = upper ? M_PI : 0, to = upper ? 2 * M_PI : M_PI;
        cairo_arc(cr, centre.x, centre.y, outer, from, to);
        cairo_arc_negative(cr, centre.x, centre.y, inner, to, from);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // A clean inner rim instead of an antialiased fringe against the open middle.
    art::set_colour(cr, look.metal_dark);
    cairo_set_line_width(cr, 1.6);
    cairo_arc(cr, centre.x, centre.y, inner + 0.5, 0, 2 * M_PI);
    cairo_stroke(cr);
    art::set_colour(cr, c.line);
    const art::AngleLaw from_top = art::AngleLaw::linear(0, 270, 1, 271);  // bank degrees to picture angle
    for (double bank : {-60.0, -30.0, 30.0, 60.0})
        art::draw_ticks(cr, from_top, centre, bank, bank, 1, edge - 19, edge, 3.2);
    for (double bank : {-20.0, -10.0, 10.0, 20.0, -45.0, 45.0})
        art::draw_ticks(cr, from_top, centre, bank, bank, 1, edge - 11, edge, 2.2);
    // The zero mark: a triangle pointing out at the fixed index.
    art::Point tip = art::polar(centre, edge - 1, 270), left = art::polar(centre, edge - 15, 266),
               right = art::polar(centre, edge - 15, 274);
    cairo_move_to(cr, tip.x, tip.y);
    cairo_line_to(cr, left.x, left.y);
    cairo_line_to(cr, right.x, right.y);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (double side : {0.0, 180.0})
        art::draw_ticks(cr, art::AngleLaw::linear(0, side, 1, side + 1), centre, 0, 0, 1, inner, inner + 16, 4);
    out.bitmap(number, texture);
}

// The ring's mask: a see-through disc, the lower bezel and the miniature aircraft drawn over it.
void make_ring_mask(art::Output& out, const art::Look& look, unsigned number) {
    const Colours c = colours(look);
    art::Picture mask(RING_MASK_WIDTH, RING_MASK_HEIGHT);
    const art::Point ring{double(RING_CENTRE.x - RING_MASK_AT.x), double(RING_CENTRE.y - RING_MASK_AT.y)};
    const art::Point aircraft{double(HORIZON_CENTRE.x - RING_MASK_AT.x), double(HORIZON_CENTRE.y - RING_MASK_AT.y)};
    const double chord = ring.y + BEZEL_TOP * RING_OUTER_RADIUS;  // the lower bezel's top edge
    mask.see_through([&](cairo_t* m) { cairo_arc(m, ring.x, ring.y, RING_OUTER_RADIUS, 0, 2 * M_PI); });
    cairo_t* cr = mask.cr();

    // The lower bezel: the disc below a chord, with a shallow rise in the middle.
    cairo_save(cr);
    cairo_arc(cr, ring.x, ring.y, RING_OUTER_RADIUS + 1, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_move_to(cr, 0, chord);
    cairo_line_to(cr, ring.x - 40, chord);
    cairo_curve_to(cr, ring.x - 20, chord - 14, ring.x + 20, chord - 14, ring.x + 40, chord);
    cairo_line_to(cr, RING_MASK_WIDTH, chord);
    cairo_line_to(cr, RING_MASK_WIDTH, RING_MASK_HEIGHT);
    cairo_line_to(cr, 0, RING_MASK_HEIGHT);
    cairo_close_path(cr);
    cairo_pattern_t* metal = cairo_pattern_create_linear(0, chord - 14, 0, RING_MASK_HEIGHT);
    cairo_pattern_add_color_stop_rgb(metal, 0, look.metal.r, look.metal.g, look.metal.b);
    cairo_pattern_add_color_stop_rgb(metal, 1, look.metal_dark.r, look.metal_dark.g, look.metal_dark.b);
    cairo_set_source(cr, metal);
    cairo_fill(cr);
    cairo_pattern_destroy(metal);
    cairo_restore(cr);

    draw_miniature_aircraft(cr, aircraft, chord - 10, c.aircraft);
    out.bitmap(number, mask, art::BitDepth::palette8);
}

void make(art::Output& out) {
    for (bool night : {false, true}) {
        const art::Look look = night ? art::night_look() : art::day_look();
        make_face(out, look, night ? NIGHT_FACE : FACE);
        make_horizon(out, look, night ? NIGHT_HORIZON : DAY_HORIZON);
        make_horizon_mask(out, (night ? NIGHT_HORIZON : DAY_HORIZON) + 3);
        make_ring(out, look, night ? NIGHT_RING : DAY_RING);
        make_ring_mask(out, look, (night ? NIGHT_RING : DAY_RING) + 3);
    }
}

art::RegisterSet registered("attitude", make);

}  // namespace
