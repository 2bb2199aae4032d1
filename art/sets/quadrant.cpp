// Pictures of the throttle quadrant, day and night: the pedestal with its slots, labels and the
// mixture placard; the six levers (knobs T, P, M) where their sliders and drag areas put them;
// the carburettor-air levers down and raised; the trim wheel and indicator strips and windows.
#include <cmath>
#include <functional>
#include <string>

#include "artset.h"
#include "gauges/engine/quadrant/quadrant_art.h"
#include "toolkit/toolkit.h"

namespace {

using namespace quadrant;

art::Rgb pedestal(const art::Look& look) { return look.night ? art::Rgb{0.06, 0.06, 0.06} : art::Rgb{0.21, 0.21, 0.22}; }
art::Rgb slot(const art::Look& look) { return art::mix(pedestal(look), {0, 0, 0}, 0.75); }

// A lever's slot in the pedestal, from y0 to y1 at x.
void draw_slot(cairo_t* cr, double x, double y0, double y1, double width, const art::Look& look) {
    art::rounded_rect(cr, x - width / 2, y0, width, y1 - y0, width / 2);
    art::set_colour(cr, slot(look));
    cairo_fill(cr);
    art::set_colour(cr, art::mix(pedestal(look), look.metal, 0.5));
    art::stroke_line(cr, {x + width / 2 + 0.5, y0 + 2}, {x + width / 2 + 0.5, y1 - 2}, 1);
}

// Lettering on the pedestal, in narrow capitals.
void label(cairo_t* cr, const std::string& text, double x, double y, double size = 9) {
    art::text_centred(cr, text, x, y, size, art::Typeface::narrow_bold);
}

// The mixture placard: the four settings at the heights where the mixture knobs stand for them,
// and the two click boxes at its right edge.
void draw_mixture_placard(cairo_t* cr, const art::Look& look) {
    const double x0 = 351, x1 = PLACARD_BOX_X + PLACARD_BOX_SIZE;
    art::rounded_rect(cr, x0, 2, x1 - x0, HEIGHT - 4, 4);
    art::set_colour(cr, look.face);
    cairo_fill(cr);
    struct Setting {
        const char* lines[2];
        double value;
    } settings[] = {
        {{"EMERG.", "RICH"}, LEVER_FULL},
        {{"AUTO", "RICH"}, 12288},
        {{"AUTO", "LEAN"}, 6144},
        {{"IDLE", "CUT-OFF"}, 0},
    };
    for (const Setting& s : settings) {
        const double y = knob_y(s.value);
        art::set_colour(cr, s.value == 0 ? look.accent : look.ink);
        art::stroke_line(cr, {386, y}, {x1, y}, 1.5);
        label(cr, s.lines[0], 370, std::max(y - 5, 6.0), 8);
        label(cr, s.lines[1], 370, std::max(y + 5, 16.0), 8);
    }
    art::set_colour(cr, look.ink);
    label(cr, "MIXTURE", 375, 157, 9);
    for (int y : {PLACARD_UPPER_Y, PLACARD_LOWER_Y}) {
        const double cx = PLACARD_BOX_X + 8.5, cy = y + PLACARD_BOX_SIZE / 2.0;
        cairo_arc(cr, cx, cy, 5.5, 0, 2 * M_PI);
        art::fill_metal(cr, cx - 5, cy - 5, cx + 5, cy + 5, look);
    }
}

void make_background(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture bg(WIDTH, HEIGHT);
    cairo_t* cr = bg.cr();
    bg.fill(art::mix(pedestal(look), {0, 0, 0}, 0.4));
    art::rounded_rect(cr, 1.5, 1.5, WIDTH - 3, HEIGHT - 3, 5);
    art::set_colour(cr, pedestal(look));
    cairo_fill(cr);

    // The trim wheel's well and the indicator's scale.
    art::rounded_rect(cr, 7, 5, TRIM_WHEEL_WINDOW_WIDTH + 8, HEIGHT - 10, 4);
    art::set_colour(cr, slot(look));
    cairo_fill(cr);
    art::set_colour(cr, look.ink);
    const double indicator_right = TRIM_INDICATOR_AT.x + TRIM_INDICATOR_WINDOW_WIDTH;
    const double neutral = TRIM_INDICATOR_AT.y + TRIM_INDICATOR_WINDOW_HEIGHT / 2.0;
    art::stroke_line(cr, {indicator_right, neutral}, {indicator_right + 5, neutral}, 1.5);
    label(cr, "NOSE", 95, 51, 8);
    label(cr, "DN", 95, 61, 8);
    label(cr, "NOSE", 95, 146, 8);
    label(cr, "UP", 95, 156, 8);
    label(cr, "TRIM", 97, 92, 8);

    for (const Lever& l : LEVERS) {
        const double top = std::max(3.0, knob_y(LEVER_FULL) - 4), bottom = std::min(HEIGHT - 3.0, knob_y(LEVER_STOP) + 10);
        draw_slot(cr, knob_x(l), top, bottom, 8, look);
    }
    for (int x : CARB_AIR_LEVER_X) {
        const double gx = CARB_AIR_AT.x + x;
        draw_slot(cr, gx, CARB_AIR_AT.y + CARB_AIR_KNOB_RAISED_Y - 4, CARB_AIR_AT.y + CARB_AIR_KNOB_DOWN_Y + 14, 5, look);
    }
    art::set_colour(cr, look.ink);
    label(cr, "PROP", 88, 22, 10);
    label(cr, "THROTTLE", 285, 12, 10);
    label(cr, "CARB", 464, 146, 8);
    label(cr, "AIR", 464, 156, 8);
    draw_mixture_placard(cr, look);
    out.bitmap(number, bg);
}

// A lever: its knob with the letter, over the slot that hides the lever's shaft. Nothing else of
// the picture is drawn, so that no part of a lever leaves the quadrant at any position.
void make_lever(art::Output& out, const Lever& l, const art::Look& look, unsigned number) {
    art::Picture picture(l.width, l.height);
    cairo_t* cr = picture.cr();
    const PIXPOINT knob = knob_in_picture(l);
    const double kx = knob.x + 0.5, ky = knob.y + 0.5;
    const LeverKind kind = kind_of(l);
    art::Rgb cap = kind == THROTTLE ? art::Rgb{0.10, 0.10, 0.11} : kind == PROPELLER ? art::Rgb{0.14, 0.27, 0.62} : art::Rgb{0.78, 0.11, 0.09};
    if (look.night) cap = art::mix(cap, {0, 0, 0}, 0.55);
    const double w = knob_width(l), h = KNOB_HEIGHT;
    art::rounded_rect(cr, kx - w / 2, ky - h / 2, w, h, 5);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, ky - h / 2, 0, ky + h / 2);
    const art::Rgb light = art::mix(cap, {1, 1, 1}, look.night ? 0.12 : 0.3), dark = art::mix(cap, {0, 0, 0}, 0.35);
    cairo_pattern_add_color_stop_rgb(shade, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    art::set_colour(cr, art::mix(cap, look.metal, 0.5));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    art::set_colour(cr, look.ink);
    art::text_centred(cr, std::string(1, l.letter), kx, ky, 12, art::Typeface::sans_bold);
    out.bitmap(number, picture);
}

void make_carb_air(art::Output& out, const art::Look& look, bool raised, unsigned number) {
    art::Picture picture(CARB_AIR_WIDTH, CARB_AIR_HEIGHT);
    cairo_t* cr = picture.cr();
    const double ky = raised ? CARB_AIR_KNOB_RAISED_Y : CARB_AIR_KNOB_DOWN_Y;
    for (int x : CARB_AIR_LEVER_X) {
        cairo_rectangle(cr, x - 1.5, ky, 3, std::min(ky + 22, double(CARB_AIR_HEIGHT)) - ky);
        art::fill_metal(cr, x - 2, ky, x + 2, ky + 22, look);
        cairo_arc(cr, x, ky, 6, 0, 2 * M_PI);
        const art::Rgb cream = look.night ? art::Rgb{0.32, 0.30, 0.24} : art::Rgb{0.86, 0.82, 0.68};
        art::set_colour(cr, cream);
        cairo_fill_preserve(cr);
        art::set_colour(cr, art::mix(cream, {0, 0, 0}, 0.5));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    out.bitmap(number, picture);
}

// A window's frame: the whole picture in dark metal but for the opening, which stays undrawn so
// that it can be see-through.
void draw_frame(art::Picture& window, const std::function<void(cairo_t*)>& opening, const art::Look& look) {
    cairo_t* cr = window.cr();
    cairo_rectangle(cr, 0, 0, window.width(), window.height());
    opening(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    art::set_colour(cr, look.metal_dark);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Clears what of a window picture placed at `at` would hang below the quadrant.
void keep_on_quadrant(art::Picture& window, PIXPOINT at) {
    cairo_t* cr = window.cr();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, 0, HEIGHT - at.y, window.width(), window.height());
    cairo_fill(cr);
    cairo_restore(cr);
}

// The wheel's rim: ridges every few rows across a rounded face, and a white band at neutral trim.
void make_trim_wheel(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture strip(TRIM_WHEEL_WIDTH, TRIM_WHEEL_LENGTH);
    cairo_t* cr = strip.cr();
    cairo_pattern_t* round = cairo_pattern_create_linear(0, 0, TRIM_WHEEL_WINDOW_WIDTH, 0);
    const art::Rgb edge = art::mix(look.face, {0, 0, 0}, 0.3), middle = art::mix(look.face, look.metal, look.night ? 0.5 : 0.45);
    cairo_pattern_add_color_stop_rgb(round, 0, edge.r, edge.g, edge.b);
    cairo_pattern_add_color_stop_rgb(round, 0.45, middle.r, middle.g, middle.b);
    cairo_pattern_add_color_stop_rgb(round, 1, edge.r, edge.g, edge.b);
    cairo_rectangle(cr, 0, 0, TRIM_WHEEL_WIDTH, TRIM_WHEEL_LENGTH);
    cairo_set_source(cr, round);
    cairo_fill(cr);
    cairo_pattern_destroy(round);
    art::set_colour(cr, art::mix(look.face, {0, 0, 0}, 0.6));
    for (int y = 3; y < TRIM_WHEEL_LENGTH; y += 7) cairo_rectangle(cr, 0, y, TRIM_WHEEL_WIDTH, 2);
    cairo_fill(cr);
    art::set_colour(cr, look.ink);
    cairo_rectangle(cr, 0, TRIM_WHEEL_LENGTH / 2.0 - 2, TRIM_WHEEL_WIDTH, 4);
    cairo_fill(cr);
    strip.settle(art::mix(look.face, {0, 0, 0}, 0.3));
    out.bitmap(number, strip);

    auto opening = [](cairo_t* c) {
        art::rounded_rect(c, 3, 4, TRIM_WHEEL_WINDOW_WIDTH - 6, TRIM_WHEEL_WINDOW_HEIGHT - 8, 4);
    };
    art::Picture window(TRIM_WHEEL_WINDOW_WIDTH, TRIM_WHEEL_WINDOW_HEIGHT);
    draw_frame(window, opening, look);
    window.see_through(opening);
    keep_on_quadrant(window, TRIM_WHEEL_AT);
    out.bitmap(number + 3, window);
}

// The indicator: a bright mark on a dark strip, seen through a slot one pixel wider.
void make_trim_indicator(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture strip(TRIM_INDICATOR_WIDTH, TRIM_INDICATOR_LENGTH);
    strip.fill(art::mix(look.face, look.metal_dark, 0.3));
    cairo_t* cr = strip.cr();
    art::set_colour(cr, look.ink);
    cairo_move_to(cr, 0, TRIM_MARK_ROW - 3);
    cairo_line_to(cr, TRIM_INDICATOR_WIDTH, TRIM_MARK_ROW - 1.5);
    cairo_line_to(cr, TRIM_INDICATOR_WIDTH, TRIM_MARK_ROW + 2.5);
    cairo_line_to(cr, 0, TRIM_MARK_ROW + 4);
    cairo_close_path(cr);
    cairo_fill(cr);
    out.bitmap(number, strip);

    auto opening = [](cairo_t* c) { cairo_rectangle(c, 1, 1, TRIM_INDICATOR_WIDTH - 1, TRIM_INDICATOR_WINDOW_HEIGHT - 2); };
    art::Picture window(TRIM_INDICATOR_WINDOW_WIDTH, TRIM_INDICATOR_WINDOW_HEIGHT);
    draw_frame(window, opening, look);
    window.see_through(opening);
    keep_on_quadrant(window, TRIM_INDICATOR_AT);
    out.bitmap(number + 3, window);
}

void make(art::Output& out) {
    const art::Look day = art::day_look(), night = art::night_look();
    make_background(out, day, BACKGROUND);
    make_background(out, night, NIGHT_BACKGROUND);
    for (const Lever& l : LEVERS) {
        make_lever(out, l, day, l.day);
        make_lever(out, l, night, l.night);
    }
    make_carb_air(out, day, false, CARB_AIR);
    make_carb_air(out, day, true, CARB_AIR + 3);
    make_carb_air(out, night, false, NIGHT_CARB_AIR);
    make_carb_air(out, night, true, NIGHT_CARB_AIR + 3);
    make_trim_wheel(out, day, TRIM_WHEEL);
    make_trim_wheel(out, night, NIGHT_TRIM_WHEEL);
    make_trim_indicator(out, day, TRIM_INDICATOR);
    make_trim_indicator(out, night, NIGHT_TRIM_INDICATOR);
}

art::RegisterSet registered("quadrant", make);

}  // namespace
