// Pictures of the autopilot control unit: the background (also drawn again as the overlay that
// frames the sensitivity scales), the heading cards and their windows, the horizon disc, bar and
// mask with the miniature aeroplane, the bank and pitch indices, the suction needle, the engage
// knob, the sensitivity scale and the lubber line. Day and lit versions of each.
#include <cmath>
#include <string>

#include "artset.h"
#include "gauges/autopilot/control_unit/control_unit_art.h"
#include "toolkit/dial.h"
#include "toolkit/parts.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"

namespace {

using namespace control_unit;
using art::Point;

// The colours of the unit beyond the toolkit's look: the panel, its dark windows, the index
// colour of the set-point marks and the horizon's sky and ground.
struct Colours {
    art::Look look;
    art::Rgb panel, window, index, sky, ground, aeroplane;
};
Colours colours(bool night) {
    if (night)
        return {art::night_look(), {0.06, 0.06, 0.05}, {0.03, 0.03, 0.03}, {1.0, 0.62, 0.22},
                {0.12, 0.15, 0.20}, {0.12, 0.08, 0.05}, {1.0, 0.62, 0.22}};
    return {art::day_look(), {0.16, 0.16, 0.17}, {0.05, 0.05, 0.05}, {1.0, 0.58, 0.08},
            {0.36, 0.47, 0.62}, {0.36, 0.25, 0.15}, {1.0, 0.58, 0.08}};
}

void line(cairo_t* cr, Point a, Point b, double width) {
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_stroke(cr);
}

void disc(cairo_t* cr, Point c, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
}

// A metal ring or knob face lit from the upper left.
void metal(cairo_t* cr, Point from, Point to, const art::Look& look) {
    cairo_pattern_t* p = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
    cairo_pattern_add_color_stop_rgb(p, 0, look.metal.r, look.metal.g, look.metal.b);
    cairo_pattern_add_color_stop_rgb(p, 1, look.metal_dark.r, look.metal_dark.g, look.metal_dark.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A round knurled knob.
void knob(cairo_t* cr, Point c, double r, const art::Look& look) {
    disc(cr, c, r);
    metal(cr, {c.x - r, c.y - r}, {c.x + r, c.y + r}, look);
    art::set_colour(cr, look.metal_dark);
    for (int k = 0; k < 36; ++k) line(cr, art::polar(c, r - 3, k * 10), art::polar(c, r, k * 10), 1);
    disc(cr, c, r * 0.72);
    metal(cr, {c.x + r, c.y + r}, {c.x - r, c.y - r}, look);
}

Point at(PIXPOINT p, double dx = 0, double dy = 0) { return {p.x + dx, p.y + dy}; }

// Legends in the screen face, hinted to whole pixels: the unit is drawn at a third of its size on
// the panel, where the body faces' small lettering blurs away.
constexpr art::Typeface LEGEND = art::Typeface::label;

// [SECTION] Background

void draw_gyro(cairo_t* cr, const Colours& c) {
    const art::Look& look = c.look;
    art::rounded_rect(cr, GYRO_BEZEL_AT.x, GYRO_BEZEL_AT.y, GYRO_BEZEL_WIDTH, GYRO_BEZEL_HEIGHT, 14);
    metal(cr, at(GYRO_BEZEL_AT), at(GYRO_BEZEL_AT, GYRO_BEZEL_WIDTH, GYRO_BEZEL_HEIGHT), look);
    art::rounded_rect(cr, SET_CARD_WINDOW.x - 36, SET_CARD_WINDOW.y - 24, CARD_WINDOW_WIDTH + 42, 2 * CARD_HEIGHT + 36, 8);
    art::set_colour(cr, c.window);
    cairo_fill(cr);
    art::set_colour(cr, look.ink);
    art::text_centred(cr, "DIRECTIONAL GYRO", SET_CARD_WINDOW.x + CARD_WINDOW_WIDTH / 2.0 - 16, SET_CARD_WINDOW.y - 12, 13, LEGEND);
    art::text_centred(cr, "SET", SET_CARD_WINDOW.x - 18, SET_CARD_WINDOW.y + CARD_HEIGHT / 2.0, 12, LEGEND);
    art::text_centred(cr, "GYRO", GYRO_CARD_WINDOW.x - 18, GYRO_CARD_WINDOW.y + CARD_HEIGHT / 2.0, 12, LEGEND);

    const Point cage = at(CAGING_KNOB_AT, 32, 28);
    knob(cr, cage, 19, look);
    art::set_colour(cr, look.ink);
    art::text_centred(cr, "IN TO CAGE", cage.x, CAGING_KNOB_AT.y - 8, 12, LEGEND);
}

void draw_set_knob(cairo_t* cr, PIXPOINT box, const char* legend, const Colours& c) {
    const Point centre = at(box, SET_KNOB_SIZE / 2.0, SET_KNOB_SIZE / 2.0);
    knob(cr, centre, 26, c.look);
    art::set_colour(cr, c.look.ink);
    art::text_centred(cr, legend, centre.x, centre.y, 14, LEGEND);
    art::text_centred(cr, "L", centre.x - 34, centre.y, 14, LEGEND);
    art::text_centred(cr, "R", centre.x + 34, centre.y, 14, LEGEND);
}

void draw_horizon_window(cairo_t* cr, const Colours& c) {
    const Point centre = HORIZON_CENTRE;
    disc(cr, centre, HORIZON_WINDOW_RADIUS + 8);
    metal(cr, {centre.x - 132, centre.y - 132}, {centre.x + 132, centre.y + 132}, c.look);
    disc(cr, centre, HORIZON_WINDOW_RADIUS);
    art::set_colour(cr, c.window);
    cairo_fill(cr);
    // Bank marks along the upper edge: long at 0, 30 and 60 degrees.
    art::set_colour(cr, c.look.ink);
    for (double mark : BANK_MARKS)
        for (double side : {-1.0, 1.0}) {
            bool long_mark = std::fmod(mark, 30) == 0;
            double inner = long_mark ? BANK_SCALE_INNER : BANK_SCALE_INNER + 5;
            line(cr, art::polar(centre, inner, 270 + side * mark), art::polar(centre, BANK_SCALE_OUTER, 270 + side * mark),
                 long_mark ? 3 : 2);
        }
    // The pitch bar's scale, every 5 degrees of pitch, just left of its slot.
    const double rest_y = PITCH_BAR_AT.y + PITCH_BAR_HEIGHT / 2.0;
    for (int pitch = -20; pitch <= 20; pitch += 5) {
        double k = 0.01745329251994 * pitch;
        double y = rest_y + 180 * 3.5 * std::sin(k) / (std::cos(k) + 3.5);
        double length = pitch == 0 ? 9 : pitch % 10 == 0 ? 6 : 3;
        line(cr, {PITCH_BAR_AT.x - 1 - length, y}, {PITCH_BAR_AT.x - 1.0, y}, pitch == 0 ? 2 : 1);
    }
}

void draw_suction_dial(cairo_t* cr, const Colours& c) {
    const Point pivot = SUCTION_PIVOT;
    const double face = 78;
    cairo_move_to(cr, pivot.x, pivot.y + 8);
    cairo_arc(cr, pivot.x, pivot.y, face, (270 - 68) * M_PI / 180, (270 + 68) * M_PI / 180);
    cairo_close_path(cr);
    art::set_colour(cr, c.window);
    cairo_fill_preserve(cr);
    art::set_colour(cr, c.look.metal_dark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const auto law = art::AngleLaw::linear(0, 270 - 4 * SUCTION_DEGREES_PER_INCH, 8, 270 + 4 * SUCTION_DEGREES_PER_INCH);
    art::set_colour(cr, c.look.ink);
    art::draw_ticks(cr, law, pivot, 0, 8, 1, 59, 65, 1.5);
    art::draw_ticks(cr, law, pivot, 0, 8, 4, 57, 67, 3);
    art::draw_numerals(cr, law, pivot, 0, 8, 4, 72, 10);
    disc(cr, pivot, 5);
    cairo_fill(cr);
    art::text_centred(cr, "SUCTION", pivot.x, pivot.y + 15, 12, LEGEND);
    art::text_centred(cr, "IN. HG", pivot.x, pivot.y + 29, 11, LEGEND);
}

void draw_plate_and_engage(cairo_t* cr, const Colours& c) {
    art::Picture plate(INSTRUCTION_PLATE_WIDTH - 8, INSTRUCTION_PLATE_HEIGHT - 8);
    art::draw_placard(plate, {"AUTOPILOT", "OPERATING", "INSTRUCTIONS", "", "CLICK TO READ"}, c.look);
    cairo_set_source_surface(cr, plate.surface(), INSTRUCTION_PLATE_AT.x + 4, INSTRUCTION_PLATE_AT.y + 4);
    cairo_paint(cr);

    const Point knob_centre = at(ENGAGE_KNOB_AT, ENGAGE_KNOB_WIDTH / 2.0, ENGAGE_KNOB_HEIGHT / 2.0);
    art::set_colour(cr, c.look.ink);
    art::text_centred(cr, "ON", knob_centre.x - 36, knob_centre.y - 14, 13, LEGEND);
    art::text_centred(cr, "OFF", knob_centre.x + 38, knob_centre.y - 14, 13, LEGEND);
    art::text_centred(cr, "ENGAGE", knob_centre.x, knob_centre.y - 33, 12, LEGEND);
}

// Whether the scale turning about `pivot` fills the gauge pixel (x, y) at every setting, with a
// pixel to spare for the turned picture's soft edges. A scale picture of its size, hung from its
// pivot, cannot fill the ends of the whole slot at the stops: the window opens only where it does.
bool always_covered(PIXPOINT pivot, int x, int y) {
    for (double cx : {-0.5, 1.5})
        for (double cy : {-0.5, 1.5}) {
            const double dx = x + cx - pivot.x, dy = y + cy - pivot.y, r = std::hypot(dx, dy);
            if (r < SCALE_RING_INNER + 1 || r > SCALE_RING_OUTER - 1) return false;
            for (int field = -24; field <= 24; ++field) {
                const double turn = field * SCALE_DEGREES_PER_STEP * M_PI / 180;  // back into the picture
                const double px = SCALE_PIVOT.x + dx * std::cos(turn) + dy * std::sin(turn);
                const double py = SCALE_PIVOT.y - dx * std::sin(turn) + dy * std::cos(turn);
                if (px < 0 || px > SCALE_WIDTH || py < 0 || py > SCALE_HEIGHT) return false;
            }
        }
    return true;
}

// The sensitivity windows: pure black (nothing drawn) where the scales behind always show, each
// with a pointer mark above its middle and its legend.
void draw_sensitivity_windows(cairo_t* cr, const Colours& c) {
    struct Window {
        Span span;
        PIXPOINT pivot;
        const char* name;
    };
    const Window windows[] = {{RUDDER_WINDOW, RUDDER_SCALE_AT, "RUDDER"},
                              {AILERON_WINDOW, AILERON_SCALE_AT, "AILERON"},
                              {ELEVATOR_WINDOW, ELEVATOR_SCALE_AT, "ELEVATOR"}};
    for (const Window& w : windows) {
        const double middle = (w.span.first + w.span.last + 1) / 2.0;
        art::rounded_rect(cr, w.span.first - 4, SENSITIVITY_WINDOW_TOP - 4, w.span.last - w.span.first + 9, 20, 3);
        art::set_colour(cr, c.look.metal_dark);
        cairo_fill(cr);
        art::set_colour(cr, c.look.ink);
        art::text_centred(cr, std::string(w.name) + " SENSITIVITY", middle, SENSITIVITY_WINDOW_TOP - 25, 12, LEGEND);
        art::text_centred(cr, "INCREASE", w.span.last - 32, SENSITIVITY_WINDOW_TOP - 12, 10, LEGEND);
        cairo_move_to(cr, w.span.last - 8, SENSITIVITY_WINDOW_TOP - 15.5);
        cairo_line_to(cr, w.span.last - 2, SENSITIVITY_WINDOW_TOP - 12);
        cairo_line_to(cr, w.span.last - 8, SENSITIVITY_WINDOW_TOP - 8.5);
        cairo_close_path(cr);
        cairo_fill(cr);
        art::set_colour(cr, c.index);
        cairo_move_to(cr, w.pivot.x - 4, SENSITIVITY_WINDOW_TOP - 7);
        cairo_line_to(cr, w.pivot.x + 4, SENSITIVITY_WINDOW_TOP - 7);
        cairo_line_to(cr, w.pivot.x, SENSITIVITY_WINDOW_TOP - 1);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        for (int y = SENSITIVITY_WINDOW_TOP; y < HEIGHT; ++y)
            for (int x = w.span.first; x <= w.span.last; ++x)
                if (always_covered(w.pivot, x, y)) cairo_rectangle(cr, x, y, 1, 1);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void make_background(art::Output& out, bool night) {
    const Colours c = colours(night);
    art::Picture p(WIDTH, HEIGHT);
    cairo_t* cr = p.cr();
    art::rounded_rect(cr, 0.5, 0.5, WIDTH - 1, HEIGHT - 1, 10);
    art::set_colour(cr, c.panel);
    cairo_fill_preserve(cr);
    art::set_colour(cr, c.look.metal_dark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    draw_gyro(cr, c);
    draw_set_knob(cr, RUD_KNOB_AT, "RUD", c);
    draw_set_knob(cr, AIL_KNOB_AT, "AIL", c);
    draw_set_knob(cr, ELE_KNOB_AT, "ELE", c);
    draw_horizon_window(cr, c);
    draw_suction_dial(cr, c);
    draw_plate_and_engage(cr, c);
    draw_sensitivity_windows(cr, c);
    out.bitmap(night ? NIGHT_BACKGROUND : BACKGROUND, p);
}

// [SECTION] Heading cards

// Figures every 30 degrees (heading / 10), falling to the right and repeated past both ends. The
// set card, read against the gyro card below it, carries its marks on its lower edge in the
// index colour; the gyro card has its marks on its upper edge, every 5 degrees, and small
// figures at the other tens.
void make_card(art::Output& out, bool night, bool set) {
    const Colours c = colours(night);
    art::Picture strip(CARD_WIDTH, CARD_HEIGHT);
    cairo_t* cr = strip.cr();
    strip.fill(c.look.face);
    const art::Rgb figures = set ? c.index : c.look.ink;
    for (int heading = -60; heading <= 420; heading += 5) {
        const double x = std::floor(card_column(heading)) + 0.5;
        const bool ten = heading % 10 == 0, thirty = heading % 30 == 0;
        if (set && !ten) continue;
        const double length = thirty ? 10 : ten ? 7 : 4;
        art::set_colour(cr, c.look.ink);
        if (set)
            line(cr, {x, CARD_HEIGHT - length}, {x, CARD_HEIGHT + 0.0}, thirty ? 2 : 1);
        else
            line(cr, {x, 0}, {x, length}, thirty ? 2 : 1);
        const int label = ((heading % 360) + 360) % 360 / 10;
        art::set_colour(cr, figures);
        if (thirty)
            art::text_centred(cr, std::to_string(label), x, set ? 14 : 24, 15);
        else if (ten && !set)
            art::text_centred(cr, std::to_string(label), x, 24, 8, art::Typeface::narrow);
    }
    out.bitmap(set ? (night ? NIGHT_SET_CARD : SET_CARD) : (night ? NIGHT_GYRO_CARD : GYRO_CARD), strip);

    art::Picture window(CARD_WINDOW_WIDTH, CARD_HEIGHT);
    window.see_through_rect(0, 0, CARD_WINDOW_WIDTH, CARD_HEIGHT);
    unsigned card = set ? (night ? NIGHT_SET_CARD : SET_CARD) : (night ? NIGHT_GYRO_CARD : GYRO_CARD);
    out.bitmap(card + WINDOW_OR_MASK, window, art::BitDepth::palette8);
}

// The lubber line: a thin line in the middle of its picture, so that it hides little of the
// figure under it.
void make_lubber_line(art::Output& out, bool night) {
    art::Picture p(LUBBER_WIDTH, LUBBER_HEIGHT);
    cairo_rectangle(p.cr(), 1, 0, 2, LUBBER_HEIGHT);
    art::set_colour(p.cr(), colours(night).look.accent);
    cairo_fill(p.cr());
    out.bitmap(night ? NIGHT_LUBBER_LINE : LUBBER_LINE, p, art::BitDepth::palette8);
}

// [SECTION] Horizon

// A shaded ball: sky over ground, with a bank pointer and bank marks at its top.
void make_horizon_disc(art::Output& out, bool night) {
    const Colours c = colours(night);
    art::Picture p(DISC_SIZE, DISC_SIZE);
    cairo_t* cr = p.cr();
    const Point centre = DISC_PIVOT;
    const double r = DISC_SIZE / 2.0 - 0.5;
    disc(cr, centre, r);
    cairo_clip(cr);
    cairo_pattern_t* shade = cairo_pattern_create_radial(centre.x - 25, centre.y - 25, 10, centre.x, centre.y, r);
    art::Rgb sky_light = art::mix(c.sky, {1, 1, 1}, 0.25);
    cairo_pattern_add_color_stop_rgb(shade, 0, sky_light.r, sky_light.g, sky_light.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, c.sky.r, c.sky.g, c.sky.b);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_rectangle(cr, 0, centre.y, DISC_SIZE, DISC_SIZE);
    art::set_colour(cr, c.ground);
    cairo_fill(cr);
    art::set_colour(cr, c.look.ink);
    for (double mark : {-30.0, -20.0, -10.0, 10.0, 20.0, 30.0})
        line(cr, art::polar(centre, r - 9, 270 + mark), art::polar(centre, r, 270 + mark), 2);
    cairo_move_to(cr, centre.x, 2);
    cairo_line_to(cr, centre.x - 7, 15);
    cairo_line_to(cr, centre.x + 7, 15);
    cairo_close_path(cr);
    cairo_fill(cr);
    out.bitmap(night ? NIGHT_HORIZON_DISC : HORIZON_DISC, p);
}

// The bar: one white line across a transparent square; its mask shows it over the disc only and
// carries the fixed miniature aeroplane.
void make_horizon_bar(art::Output& out, bool night) {
    const Colours c = colours(night);
    art::Picture texture(BAR_TEXTURE_SIZE, BAR_TEXTURE_SIZE);
    cairo_rectangle(texture.cr(), 0, BAR_TEXTURE_SIZE / 2.0 - 1.5, BAR_TEXTURE_SIZE, 3);
    art::set_colour(texture.cr(), c.look.ink);
    cairo_fill(texture.cr());
    const unsigned number = night ? NIGHT_HORIZON_BAR : HORIZON_BAR;
    out.bitmap(number, texture, art::BitDepth::palette8);

    art::Picture mask(BAR_MASK_WIDTH, BAR_MASK_HEIGHT);
    const Point centre = {HORIZON_CENTRE.x - BAR_MASK_AT.x + 0.5, HORIZON_CENTRE.y - BAR_MASK_AT.y + 0.5};
    mask.see_through([&](cairo_t* m) { cairo_arc(m, centre.x, centre.y, BAR_SHOWN_RADIUS, 0, 2 * M_PI); });
    cairo_t* cr = mask.cr();
    art::set_colour(cr, c.aeroplane);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    line(cr, {centre.x - 46, centre.y}, {centre.x - 14, centre.y}, 4);
    line(cr, {centre.x + 14, centre.y}, {centre.x + 46, centre.y}, 4);
    line(cr, {centre.x - 14, centre.y}, {centre.x, centre.y + 9}, 3);
    line(cr, {centre.x + 14, centre.y}, {centre.x, centre.y + 9}, 3);
    line(cr, {centre.x, centre.y - 10}, {centre.x, centre.y - 2}, 3);
    out.bitmap(number + WINDOW_OR_MASK, mask, art::BitDepth::palette8);
}

// The bank index stands above its pivot and points up at the bank marks; the pitch index points
// left at the pitch bar.
void make_indices(art::Output& out, bool night) {
    const Colours c = colours(night);
    art::Picture bank(BANK_INDEX_WIDTH, BANK_INDEX_HEIGHT);
    cairo_move_to(bank.cr(), BANK_INDEX_PIVOT.x + 0.5, 0);
    cairo_line_to(bank.cr(), BANK_INDEX_WIDTH - 1, BANK_INDEX_HEIGHT);
    cairo_line_to(bank.cr(), 1, BANK_INDEX_HEIGHT);
    cairo_close_path(bank.cr());
    art::set_colour(bank.cr(), c.index);
    cairo_fill(bank.cr());
    out.bitmap(night ? NIGHT_BANK_INDEX : BANK_INDEX, bank, art::BitDepth::palette8);

    art::Picture pitch(PITCH_INDEX_WIDTH, PITCH_INDEX_HEIGHT);
    cairo_move_to(pitch.cr(), 0, PITCH_INDEX_HEIGHT / 2.0);
    cairo_line_to(pitch.cr(), PITCH_INDEX_WIDTH, 0);
    cairo_line_to(pitch.cr(), PITCH_INDEX_WIDTH, PITCH_INDEX_HEIGHT);
    cairo_close_path(pitch.cr());
    art::set_colour(pitch.cr(), c.index);
    cairo_fill(pitch.cr());
    out.bitmap(night ? NIGHT_PITCH_INDEX : PITCH_INDEX, pitch, art::BitDepth::palette8);

    art::Picture bar(PITCH_BAR_WIDTH, PITCH_BAR_HEIGHT);
    bar.fill(c.look.ink);
    out.bitmap(night ? NIGHT_PITCH_BAR : PITCH_BAR, bar, art::BitDepth::palette8);
}

// [SECTION] Suction needle, engage knob, sensitivity scale

// The needle's picture starts 15 pixels out from its pivot and ends in its tip.
void make_suction_needle(art::Output& out, bool night) {
    art::Picture p(SUCTION_NEEDLE_WIDTH, SUCTION_NEEDLE_LENGTH);
    cairo_t* cr = p.cr();
    const double mid = SUCTION_NEEDLE_PIVOT.x + 0.5;
    cairo_move_to(cr, mid, 0);
    cairo_line_to(cr, mid + 3, 10);
    cairo_line_to(cr, mid + 2, SUCTION_NEEDLE_LENGTH);
    cairo_line_to(cr, mid - 2, SUCTION_NEEDLE_LENGTH);
    cairo_line_to(cr, mid - 3, 10);
    cairo_close_path(cr);
    art::set_colour(cr, colours(night).look.ink);
    cairo_fill(cr);
    out.bitmap(night ? NIGHT_SUCTION_NEEDLE : SUCTION_NEEDLE, p, art::BitDepth::palette8);
}

// A round knob with a pointer bar: towards OFF (upper right) or ON (upper left).
void make_engage_knob(art::Output& out, bool night) {
    const Colours c = colours(night);
    const unsigned first = night ? NIGHT_ENGAGE_KNOB_OFF : ENGAGE_KNOB_OFF;
    for (int state = 0; state < 2; ++state) {
        art::Picture p(ENGAGE_KNOB_WIDTH, ENGAGE_KNOB_HEIGHT);
        cairo_t* cr = p.cr();
        const Point centre = {ENGAGE_KNOB_WIDTH / 2.0, ENGAGE_KNOB_HEIGHT / 2.0};
        knob(cr, centre, 23, c.look);
        const double towards = state == 0 ? 315 : 225;
        art::set_colour(cr, c.look.metal_dark);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        line(cr, art::polar(centre, 20, towards + 180), art::polar(centre, 21, towards), 10);
        art::set_colour(cr, c.look.ink);
        line(cr, centre, art::polar(centre, 20, towards), 3);
        out.bitmap(first + SECOND_PICTURE * state, p);
    }
}

// A dark arc hanging below its pivot, with the figures 0 to 6 along its lower edge, turned so
// that each reads upright when it stands under the pointer, and a mark between each two.
void make_sensitivity_scale(art::Output& out, bool night) {
    const Colours c = colours(night);
    art::Picture p(SCALE_WIDTH, SCALE_HEIGHT);
    cairo_t* cr = p.cr();
    const Point pivot = SCALE_PIVOT;
    // Figure k stands where the field value 8k - 24 brings it under the pointer (straight down).
    auto stored_angle = [](double figure) { return 90 - SCALE_DEGREES_PER_STEP * (8 * figure - 24); };
    // The ground fills the part of the window that the scale always covers (see always_covered).
    disc(cr, pivot, SCALE_RING_OUTER);
    disc(cr, pivot, SCALE_RING_INNER);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    art::set_colour(cr, c.window);
    cairo_fill(cr);
    for (int figure = 0; figure <= 6; ++figure) {
        const double angle = stored_angle(figure);
        const Point where = art::polar(pivot, SCALE_FIGURE_RADIUS, angle);
        cairo_save(cr);
        cairo_translate(cr, where.x, where.y);
        cairo_rotate(cr, (angle - 90) * M_PI / 180);
        art::set_colour(cr, c.look.ink);
        art::text_centred(cr, std::to_string(figure), 0, 0, 8);
        cairo_restore(cr);
        if (figure < 6) {
            const double between = stored_angle(figure + 0.5);
            art::set_colour(cr, c.look.ink);
            line(cr, art::polar(pivot, 99, between), art::polar(pivot, 110, between), 1.5);
        }
    }
    out.bitmap(night ? NIGHT_SENSITIVITY_SCALE : SENSITIVITY_SCALE, p);
}

void make(art::Output& out) {
    for (bool night : {false, true}) {
        make_background(out, night);
        make_card(out, night, true);
        make_card(out, night, false);
        make_lubber_line(out, night);
        make_horizon_disc(out, night);
        make_horizon_bar(out, night);
        make_indices(out, night);
        make_suction_needle(out, night);
        make_engage_knob(out, night);
        make_sensitivity_scale(out, night);
    }
}

art::RegisterSet registered("control_unit", make);

}  // namespace
