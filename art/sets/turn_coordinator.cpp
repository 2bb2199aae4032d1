// Pictures of the turn coordinator: day and lit dials with the turn index marks and the
// inclinometer tube, the day and lit turn needles, and the ball. Index marks and tube are placed
// from the needles' own calibration tables (the captain's; the first officer's copy is the same
// picture drawn further right).
#include <cmath>

#include "artset.h"
#include "gauges/flight/turn_coordinator/turn_coordinator_art.h"
#include "toolkit/dial.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"

namespace {

using namespace turn_coordinator;

constexpr double to_radians = M_PI / 180.0;
const art::Point turn_pivot = TURN_PIVOT;
const art::Point ball_pivot = BALL_PIVOT;
constexpr double INDEX_INNER = 177, INDEX_OUTER = 199;

// A mark pointing at the pivot: a wedge for the centre index, a bar for the side marks.
void draw_index(cairo_t* cr, double degrees, bool arrow) {
    if (arrow) {
        art::Point tip = art::polar(turn_pivot, INDEX_INNER, degrees);
        art::Point left = art::polar(turn_pivot, INDEX_OUTER, degrees - 3.2);
        art::Point right = art::polar(turn_pivot, INDEX_OUTER, degrees + 3.2);
        cairo_move_to(cr, tip.x, tip.y);
        cairo_line_to(cr, left.x, left.y);
        cairo_line_to(cr, right.x, right.y);
        cairo_close_path(cr);
        cairo_fill(cr);
        return;
    }
    art::Point a = art::polar(turn_pivot, INDEX_INNER, degrees), b = art::polar(turn_pivot, INDEX_OUTER, degrees);
    cairo_set_line_width(cr, 7);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_stroke(cr);
}

// The glass tube along the ball's path, a little longer than the ball's travel, with the two
// wires that frame the ball when the turn is coordinated.
void draw_tube(cairo_t* cr, const art::Look& look) {
    const art::AngleLaw law = art::AngleLaw::from_table(ball_captain, ball_pivot);
    double ball_half_angle = std::asin(BALL_RADIUS / BALL_ARM) / to_radians;
    double from = law.degrees(BALL_END) - ball_half_angle - 2, to = law.degrees(-BALL_END) + ball_half_angle + 2;
    const double width = 2 * BALL_RADIUS + 5;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    art::set_colour(cr, look.metal);
    cairo_set_line_width(cr, width + 4);
    cairo_arc(cr, ball_pivot.x, ball_pivot.y, BALL_ARM, from * to_radians, to * to_radians);
    cairo_stroke(cr);
    art::set_colour(cr, look.night ? art::mix(look.ink, look.face, 0.35) : art::Rgb{0.86, 0.86, 0.80});
    cairo_set_line_width(cr, width);
    cairo_arc(cr, ball_pivot.x, ball_pivot.y, BALL_ARM, from * to_radians, to * to_radians);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    art::set_colour(cr, art::mix(look.metal_dark, look.face, 0.5));
    double centre = law.degrees(0.0);
    art::draw_ticks(cr, art::AngleLaw::linear(0, centre, 1, centre + 1), ball_pivot, -(ball_half_angle + 1.2),
                    ball_half_angle + 1.2, 2 * (ball_half_angle + 1.2), BALL_ARM - width / 2, BALL_ARM + width / 2, 2);
}

void make_face(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture face(FACE_SIZE, FACE_SIZE);
    cairo_t* cr = face.cr();
    art::draw_dial_face(cr, {FACE_SIZE / 2.0, FACE_SIZE / 2.0}, FACE_SIZE / 2.0 - 1, 10, look);

    const art::AngleLaw law = art::AngleLaw::from_table(turn_captain, turn_pivot);
    art::set_colour(cr, look.ink);
    draw_index(cr, law.degrees(0.0), true);
    draw_index(cr, law.degrees(-TURN_STOP), false);
    draw_index(cr, law.degrees(TURN_STOP), false);
    art::draw_numerals(cr, law, turn_pivot, -TURN_STOP, TURN_STOP, 2 * TURN_STOP, 160, 20,
                       [](double v) { return std::string(v < 0 ? "L" : "R"); });
    art::text_centred(cr, "2 MIN", turn_pivot.x + 62, 226, 14);
    art::text_centred(cr, "TURN", turn_pivot.x - 62, 226, 14);
    draw_tube(cr, look);
    out.bitmap(number, face);
}

void make_turn_needle(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture needle(TURN_NEEDLE_WIDTH, TURN_NEEDLE_HEIGHT);
    art::draw_needle(needle.cr(), art::needle_across(TURN_NEEDLE_WIDTH, TURN_NEEDLE_PIVOT, 9, 11), look);
    out.bitmap(number, needle, art::BitDepth::palette8);
}

void make_ball(art::Output& out, unsigned number) {
    art::Picture ball(BALL_PICTURE_WIDTH, BALL_PICTURE_HEIGHT);
    cairo_t* cr = ball.cr();
    cairo_set_source_rgb(cr, ((BALL_RGB >> 16) & 0xFF) / 255.0, ((BALL_RGB >> 8) & 0xFF) / 255.0, (BALL_RGB & 0xFF) / 255.0);
    cairo_arc(cr, BALL_ARM_PIVOT.x + BALL_ARM, BALL_ARM_PIVOT.y, BALL_RADIUS, 0, 2 * M_PI);
    cairo_fill(cr);
    out.bitmap(number, ball, art::BitDepth::palette8);
}

void make(art::Output& out) {
    make_face(out, art::day_look(), FACE);
    make_face(out, art::night_look(), NIGHT_FACE);
    make_turn_needle(out, art::day_look(), DAY_TURN_NEEDLE);
    make_turn_needle(out, art::night_look(), NIGHT_TURN_NEEDLE);
    make_ball(out, BALL);
    make_ball(out, SECOND_BALL);
}

art::RegisterSet registered("turn_coordinator", make);

}  // namespace
