// Pictures of the gear and door warning lights: the lamp plates with their dark glass, and the
// lit glass that the gauge draws bright over them. Lens places come from the gauge's own header.
#include <cmath>
#include <string>

#include "artset.h"
#include "gauges/switches/gear_door_lights/gear_door_lights_art.h"
#include "toolkit/toolkit.h"

namespace {

using namespace gear_door_lights;
using art::Picture;
using art::Rgb;

constexpr Rgb PLATE = {0.16, 0.16, 0.17};
constexpr Rgb PLATE_EDGE = {0.30, 0.30, 0.32};
constexpr Rgb LEGEND = {0.90, 0.90, 0.86};
constexpr Rgb RED = {0.95, 0.12, 0.08};
constexpr Rgb GREEN = {0.15, 0.92, 0.30};

// Both states of a lens are mixed from this one colour, so changing it alters the dark glass on
// the plate and the lit glass together.
struct Lens {
    Rgb colour;
    const char* top;     // engraved legend, two lines
    const char* bottom;
};
constexpr Lens RED_LENS = {RED, "GEAR", "UNSAFE"};
constexpr Lens GREEN_LENS = {GREEN, "GEAR", "DOWN"};
constexpr Lens DOOR_LENS = {RED, "DOOR", "OPEN"};

// The light edge fades into the plate colour within the top 8 percent of the height, for example 8
// pixels of 100, then darkens slowly to the foot.
void plate(cairo_t* cr, double w, double h) {
    art::rounded_rect(cr, 1, 1, w - 2, h - 2, 8);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, PLATE_EDGE.r, PLATE_EDGE.g, PLATE_EDGE.b);
    cairo_pattern_add_color_stop_rgb(p, 0.08, PLATE.r, PLATE.g, PLATE.b);
    cairo_pattern_add_color_stop_rgb(p, 1, PLATE.r * 0.8, PLATE.g * 0.8, PLATE.b * 0.8);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases just the one taken at
    // creation; without it each plate would leak a pattern.
    cairo_pattern_destroy(p);
}

// The slot reaches about 3.4 pixels either side of the centre, so it stays inside the head's
// radius of 4.
void screw(cairo_t* cr, double x, double y) {
    cairo_arc(cr, x, y, 4, 0, 2 * M_PI);
    art::set_colour(cr, {0.45, 0.45, 0.47});
    cairo_fill(cr);
    cairo_move_to(cr, x - 3, y + 1.5);
    cairo_line_to(cr, x + 3, y - 1.5);
    cairo_set_line_width(cr, 1.2);
    art::set_colour(cr, {0.2, 0.2, 0.21});
    cairo_stroke(cr);
}

// The glass itself, dark or glowing, with its legend; the path of the lens is made by `shape`.
template <class Shape>
void glass(cairo_t* cr, const Lens& lens, bool lit, double cx, double cy, double radius, Shape shape) {
    // The path has to be laid first: setting the source leaves it alone, and cairo_fill then uses
    // it up.
    shape(cr);
    // The bright spot sits up and to the left of the centre. The outer circle is 1.1 times the
    // radius, so a round lens stops just short of the full rim colour, while parts of the door
    // lens beyond that circle take the rim colour unchanged.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - radius * 0.25, cy - radius * 0.3, 0, cx, cy, radius * 1.1);
    Rgb centre = lit ? art::mix(lens.colour, {1, 1, 0.95}, 0.55) : art::mix(lens.colour, {0.05, 0.04, 0.04}, 0.72);
    Rgb rim = lit ? lens.colour : art::mix(lens.colour, {0.03, 0.03, 0.03}, 0.85);
    cairo_pattern_add_color_stop_rgb(p, 0, centre.r, centre.g, centre.b);
    cairo_pattern_add_color_stop_rgb(p, 1, rim.r, rim.g, rim.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The legend is engraved in the glass: dark on the lit glass, faintly visible on the dark one.
    art::set_colour(cr, lit ? art::mix(lens.colour, {0.1, 0.02, 0.02}, 0.8) : art::mix(lens.colour, {0.3, 0.3, 0.3}, 0.7));
    // Lettering follows the radius: at 50 the size is 18 and the two lines are centred 13.5 above
    // and below the middle.
    double size = radius * 0.36;
    art::text_centred(cr, lens.top, cx, cy - size * 0.75, size, art::Typeface::sans_bold);
    art::text_centred(cr, lens.bottom, cx, cy + size * 0.75, size, art::Typeface::sans_bold);
}

void round_glass(cairo_t* cr, const Lens& lens, bool lit, PIXPOINT c) {
    glass(cr, lens, lit, c.x, c.y, GEAR_LENS_RADIUS,
          [&](cairo_t* cr) { cairo_arc(cr, c.x, c.y, GEAR_LENS_RADIUS, 0, 2 * M_PI); });
}

// Half the lens's width serves as the radius, so the glow and the legend's size follow the width;
// a change of height alone leaves the lettering as large as before.
void door_glass(cairo_t* cr, bool lit) {
    glass(cr, DOOR_LENS, lit, DOOR_LENS_X + DOOR_LENS_W / 2.0, DOOR_LENS_Y + DOOR_LENS_H / 2.0, DOOR_LENS_W / 2.0,
          [](cairo_t* cr) { art::rounded_rect(cr, DOOR_LENS_X, DOOR_LENS_Y, DOOR_LENS_W, DOOR_LENS_H, 6); });
}

// A knurled bezel ring around a lens.
void bezel(cairo_t* cr, double cx, double cy, double inner, double outer) {
    cairo_arc(cr, cx, cy, outer, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - outer, cy - outer, cx + outer, cy + outer);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.70, 0.70, 0.72);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.18, 0.18, 0.20);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // This dark disc reaches 2 pixels past the lens and leaves a thin gap between glass and metal.
    // It would cover a glass already drawn, so the bezel has to come before the glass.
    art::set_colour(cr, {0.08, 0.08, 0.09});
    cairo_arc(cr, cx, cy, inner + 2, 0, 2 * M_PI);
    cairo_fill(cr);
}

void make_gear_lamps(art::Output& out) {
    Picture p(GEAR_LAMPS_SIZE.w, GEAR_LAMPS_SIZE.h);
    cairo_t* cr = p.cr();
    plate(cr, GEAR_LAMPS_SIZE.w, GEAR_LAMPS_SIZE.h);
    for (auto [x, y] : {std::pair{12, 12}, {158, 12}, {12, 228}, {158, 228}}) screw(cr, x, y);
    for (PIXPOINT c : {RED_LENS_CENTRE, GREEN_LENS_CENTRE}) bezel(cr, c.x, c.y, GEAR_LENS_RADIUS, GEAR_LENS_RADIUS + 9);
    round_glass(cr, RED_LENS, false, RED_LENS_CENTRE);
    round_glass(cr, GREEN_LENS, false, GREEN_LENS_CENTRE);
    art::set_colour(cr, LEGEND);
    art::text_centred(cr, "LANDING GEAR", GEAR_LAMPS_SIZE.w / 2.0, 224, 12, art::Typeface::sans_bold);
    out.bitmap(GEAR_LAMPS, p);

    // The lit glass keeps the centre it has on the plate, so this picture lines up when laid with
    // its corner on the plate's corner, and it must be large enough to hold both lens centres.
    Picture green(GEAR_LIT_SIZE.w, GEAR_LIT_SIZE.h);
    round_glass(green.cr(), GREEN_LENS, true, GREEN_LENS_CENTRE);
    out.bitmap(GEAR_LAMPS_LIT, green);
    // Nothing is drawn here. The lit numbers go up in threes: green glass, this blank, red glass.
    Picture none(GEAR_NONE_SIZE.w, GEAR_NONE_SIZE.h);
    out.bitmap(GEAR_LAMPS_LIT + 3, none);
    Picture red(GEAR_LIT_SIZE.w, GEAR_LIT_SIZE.h);
    round_glass(red.cr(), RED_LENS, true, RED_LENS_CENTRE);
    out.bitmap(GEAR_LAMPS_LIT + 6, red);
}

void make_door_lamp(art::Output& out) {
    Picture p(DOOR_LAMP_SIZE.w, DOOR_LAMP_SIZE.h);
    cairo_t* cr = p.cr();
    plate(cr, DOOR_LAMP_SIZE.w, DOOR_LAMP_SIZE.h);
    // The surround grows the lens by 5 pixels on each side, hence 10 more in width and height, and
    // the glass is then drawn over its middle.
    art::rounded_rect(cr, DOOR_LENS_X - 5, DOOR_LENS_Y - 5, DOOR_LENS_W + 10, DOOR_LENS_H + 10, 9);
    art::set_colour(cr, {0.42, 0.42, 0.44});
    cairo_fill(cr);
    door_glass(cr, false);
    for (auto [x, y] : {std::pair{184, 12}, {184, 63}}) screw(cr, x, y);
    art::set_colour(cr, LEGEND);
    art::text_centred(cr, "CABIN", 136, 28, 14, art::Typeface::sans_bold);
    art::text_centred(cr, "DOOR", 136, 48, 14, art::Typeface::sans_bold);
    out.bitmap(DOOR_LAMP, p);

    // As with the gear lamps, the glass keeps its place from the plate, so both pictures share one
    // origin.
    Picture lit(DOOR_LIT_SIZE.w, DOOR_LIT_SIZE.h);
    door_glass(lit.cr(), true);
    out.bitmap(DOOR_LAMP_LIT, lit);
    Picture none(DOOR_NONE_SIZE.w, DOOR_NONE_SIZE.h);
    out.bitmap(DOOR_LAMP_LIT + 3, none);
}

void make(art::Output& out) {
    make_gear_lamps(out);
    make_door_lamp(out);
}

art::RegisterSet registered("gear_door_lights", make);

}  // namespace
