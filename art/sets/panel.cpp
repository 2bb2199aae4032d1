// The backgrounds of the aircraft's panel folder, painted after its panel.cfg: the instrument
// panel behind the two seats' views with a recess behind every instrument and the lettering
// above it, the overhead strip with its switches' lettering, the close-ups over the views, and
// the introduction beneath them. Each window's picture is written under the name its file=
// gives.
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "artset.h"
#include "gauges/overhead/common/overhead_art.h"
#include "overhead_pictures.h"
#include "panel_config.h"
#include "toolkit/toolkit.h"

#ifndef PANEL_CFG
#error "PANEL_CFG names the aircraft's panel.cfg (art/CMakeLists.txt)"
#endif

namespace {

using art::Rgb;
using cockpit::GaugePlacement;
using cockpit::PanelWindow;

constexpr Rgb PANEL = {0.14, 0.145, 0.15};        // the main panel's dark crackle paint
constexpr Rgb STRIP = {0.24, 0.25, 0.255};        // the overhead strip, lighter and further up
constexpr Rgb GLARESHIELD = {0.07, 0.07, 0.075};
constexpr Rgb PAINT = {0.90, 0.90, 0.85};         // the white lettering
constexpr Rgb BEZEL = {0.30, 0.31, 0.32};
constexpr Rgb NIGHT_SKY = {0.05, 0.07, 0.13};

enum class Recess { none, dial, box };

// How the panel is cut behind each gauge: the size of its root picture (its drawn area at
// scale 1), the shape of the cut-out, and for the dual gauges where the second copy lies.
struct GaugeShape {
    const char* name;
    int width, height;
    Recess recess;
    int twin_offset;  // gauge pixels to the first officer's copy; 0 for none
    int span_width, span_height;  // drawn size when it reaches past the root picture; 0 for the root's
};

// clang-format off
constexpr GaugeShape kShapes[] = {
    {"Korvan-Tessal-FO-Overhead-2k-v1s",        1023,  85, Recess::none,    0,   0, 0},
    {"Korvan-Tessal-Captains-Overhead-2k-v1s",  1023,  85, Recess::none,    0,   0, 0},
    {"Korvan-Tessal-Altimeter-Double-2k-v1sfo",  308, 306, Recess::dial, 2291,   0, 0},
    {"Korvan-Tessal-VSI-Double-2k-v1sfo",        302, 302, Recess::dial, 2351,   0, 0},
    {"Korvan-Tessal-Turn-Coordinator-2k-v1sfo",  302, 302, Recess::dial, 2371,   0, 0},
    {"Korvan-Tessal-Attitude-2k-v1sfo",          302, 302, Recess::dial,    0,   0, 0},
    {"Korvan-Tessal-Engine-Set-2k-v1s",          302, 302, Recess::box,     0, 1232, 595},
    {"Korvan-Tessal-Fuel-Quantity-2k-v1s",       248, 295, Recess::box,     0,   0, 0},
    {"Korvan-ASTRANE-VUVEDAD-2K-v1s",            787, 429, Recess::box,     0,   0, 0},
    {"Korvan-Tessal-DME-2k-v1s-BETA4",           488, 394, Recess::box,     0,   0, 0},
    {"Korvan-Tessal-Quadrant-2k-v1s",            500, 166, Recess::box,     0,   0, 0},
    {"Korvan-Tessal-Combo-Switch-Intro-2k-v1s", 1024, 399, Recess::none,    0,   0, 0},
    {"Korvan-Tessal-VOR2-2k-v1s",                306, 306, Recess::dial,    0,   0, 0},
    {"Korvan-Tessal-Fuel-Tank-Selector-2k-v1s",  150, 100, Recess::box,     0,   0, 0},
    {"Korvan-Tessal-Gyro-2k-v1s",                118, 124, Recess::box,     0,   0, 0},
    {"Korvan-Tessal-Suction-2k-v1s",             302, 302, Recess::dial,    0,   0, 0},
    {"Korvan-Tessal-Carb-Temp-2k-v1s",           302, 302, Recess::dial,    0,   0, 0},
    {"Korvan-Tessal-Radio-Altitude-2k-v1s",      154, 154, Recess::dial,    0,   0, 0},
    {"Korvan-Tessal-Radio-Altitude-2k-v1sfo",    154, 154, Recess::dial,    0,   0, 0},
    {"Korvan-Tessal-ADF-2k-v1s",                 302, 302, Recess::dial,    0,   0, 0},
    {"Korvan-Tessal-Gear-Door-Lights-v1s",       170, 240, Recess::box,     0, 492, 240},
    {"ASTRANE.PILOT.AP.SWITCH",                   32,  70, Recess::box,     0,   0, 0},
    {"Korvan-Tessal-Combo-Switch-2k-v1sfo",       32,  28, Recess::none,    0,   0, 0},
    {"Korvan-Tessal-Combo-Switch-2k-v1s",         32,  28, Recess::none,    0,   0, 0},
    // The cockpit's own instruments.
    {"Tessal-Cockpit-Airspeed",                  302, 302, Recess::dial, 2246,   0, 0},
    {"Tessal-Cockpit-Compass",                   220, 150, Recess::none,    0,   0, 0},
    {"Tessal-Cockpit-Clock",                     302, 302, Recess::dial,    0,   0, 0},
    {"Tessal-Cockpit-Flaps",                     242, 242, Recess::dial,    0,   0, 0},
    {"Tessal-Cockpit-Trim",                      130, 302, Recess::box,     0,   0, 0},
};

// The combo switches take their clicks outside their own picture: buttons are painted there, so
// that a pilot sees where to press. Boxes in gauge pixels, as the switches' mouse areas lie.
struct PaintedButton {
    const char* gauge;
    int x, y, width, height;
    const char* legend;
};
constexpr PaintedButton kButtons[] = {
    {"Korvan-Tessal-Combo-Switch-2k-v1s",   140, 107, 40, 15, "F/O"},
    {"Korvan-Tessal-Combo-Switch-2k-v1s",   120, 120, 17, 24, "PED"},
    {"Korvan-Tessal-Combo-Switch-2k-v1s",   165, 150, 10, 10, "R"},
    {"Korvan-Tessal-Combo-Switch-2k-v1sfo", 150, 107, 40, 15, "CAPT"},
    {"Korvan-Tessal-Combo-Switch-2k-v1sfo", 190, 120, 17, 24, "ENG"},
};
// clang-format on

const GaugeShape& shape_of(const GaugePlacement& g) {
    for (const GaugeShape& s : kShapes)
        if (g.name == s.name) return s;
    throw std::runtime_error(std::string(PANEL_CFG) + ":" + std::to_string(g.line) + ": the panel art knows no gauge '" + g.name + "'");
}

struct Box {
    double x, y, w, h;
};

// Where a gauge's copies lie on its window.
std::vector<Box> copies_of(const GaugePlacement& g) {
    const GaugeShape& s = shape_of(g);
    double sx = g.width / s.width, sy = g.height ? *g.height / s.height : sx;
    double w = (s.span_width ? s.span_width : s.width) * sx, h = (s.span_height ? s.span_height : s.height) * sy;
    std::vector<Box> boxes{{g.x, g.y, w, h}};
    if (s.twin_offset) boxes.push_back({g.x + s.twin_offset * sx, g.y, w, h});
    return boxes;
}

void vertical_gradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void screw(cairo_t* cr, double x, double y) {
    cairo_arc(cr, x, y, 3.2, 0, 2 * M_PI);
    art::set_colour(cr, {0.42, 0.43, 0.44});
    cairo_fill_preserve(cr);
    art::set_colour(cr, {0.08, 0.08, 0.08});
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_move_to(cr, x - 2.2, y + 1);
    cairo_line_to(cr, x + 2.2, y - 1);
    cairo_stroke(cr);
}

// A painted panel filling the box: paint darkening towards the bottom, a screw in each corner.
void panel_area(cairo_t* cr, Box b, Rgb paint) {
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    vertical_gradient(cr, b.y, b.y + b.h, art::mix(paint, {1, 1, 1}, 0.06), art::mix(paint, {0, 0, 0}, 0.25));
    cairo_fill(cr);
    for (double x : {b.x + 8, b.x + b.w - 8})
        for (double y : {b.y + 8, b.y + b.h - 8}) screw(cr, x, y);
}

// The cut-out behind an instrument: a shadowed bezel ring or frame, black inside.
void recess(cairo_t* cr, Box b, Recess kind) {
    const double margin = std::max(2.0, std::min(b.w, b.h) * 0.04);
    auto outline = [&](double grow) {
        if (kind == Recess::dial)
            cairo_arc(cr, b.x + b.w / 2, b.y + b.h / 2, std::min(b.w, b.h) / 2 + grow, 0, 2 * M_PI);
        else
            art::rounded_rect(cr, b.x - grow, b.y - grow, b.w + 2 * grow, b.h + 2 * grow, 3 + grow);
    };
    outline(margin + 2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);  // the shadow the bezel throws down the panel
    cairo_save(cr);
    cairo_translate(cr, 1.5, 2.5);
    cairo_fill(cr);
    cairo_restore(cr);
    outline(margin);
    vertical_gradient(cr, b.y - margin, b.y + b.h + margin, art::mix(BEZEL, {1, 1, 1}, 0.25), art::mix(BEZEL, {0, 0, 0}, 0.4));
    cairo_fill(cr);
    outline(0.5);
    art::set_colour(cr, {0.02, 0.02, 0.02});
    cairo_fill(cr);
}

void lettering(cairo_t* cr, const PanelWindow& w) {
    art::set_colour(cr, PAINT);
    for (const cockpit::PanelLabel& l : w.labels)
        art::text_centred(cr, l.text, l.x, l.y, overhead_pictures::PANEL_LABEL_SIZE, art::Typeface::sans_bold);
}

void push_button(cairo_t* cr, Box box, const std::string& legend, double largest_letter) {
    art::rounded_rect(cr, box.x, box.y, box.w, box.h, 2);
    vertical_gradient(cr, box.y, box.y + box.h, {0.55, 0.56, 0.57}, {0.25, 0.26, 0.27});
    cairo_fill_preserve(cr);
    art::set_colour(cr, {0.05, 0.05, 0.05});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    art::set_colour(cr, PAINT);
    double size = std::min(largest_letter, box.h * 0.7);
    art::text_centred(cr, legend, box.x + box.w / 2, box.y + box.h / 2, size, art::Typeface::narrow_bold);
}

void buttons(cairo_t* cr, const GaugePlacement& g) {
    const GaugeShape& s = shape_of(g);
    const double scale = g.width / s.width;
    for (const PaintedButton& b : kButtons)
        if (g.name == b.gauge)
            push_button(cr, {g.x + b.x * scale, g.y + b.y * scale, b.width * scale, b.height * scale}, b.legend, 8);
}

// The buttons panel.cfg places, each opening a close-up.
void window_buttons(cairo_t* cr, const PanelWindow& w) {
    for (const cockpit::PanelButton& b : w.buttons) push_button(cr, {b.x, b.y, b.width, b.height}, b.legend, 10);
}

void gauges(cairo_t* cr, const PanelWindow& w) {
    for (const GaugePlacement& g : w.gauges) {
        const Recess kind = shape_of(g).recess;
        if (kind != Recess::none)
            for (Box b : copies_of(g)) recess(cr, b, kind);
        buttons(cr, g);
    }
}

const GaugePlacement* placed(const PanelWindow& w, const char* gauge) {
    for (const GaugePlacement& g : w.gauges)
        if (g.name == gauge) return &g;
    return nullptr;
}

// A seat's view: the overhead strip, the glareshield's lip, the instrument panel.
void paint_view(cairo_t* cr, const PanelWindow& w, const GaugePlacement& overhead, bool captain) {
    const double strip = overhead::STRIP_ROWS * overhead.width / overhead::ROOT_SIZE.w;
    panel_area(cr, {0, strip + 12, double(w.width), w.height - strip - 12}, PANEL);
    panel_area(cr, {0, 0, double(w.width), strip}, STRIP);
    cairo_rectangle(cr, 0, strip, w.width, 12);
    vertical_gradient(cr, strip, strip + 12, GLARESHIELD, art::mix(GLARESHIELD, PANEL, 0.5));
    cairo_fill(cr);
    art::set_colour(cr, art::mix(STRIP, {0, 0, 0}, 0.5));
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 0, strip - 0.5);
    cairo_line_to(cr, w.width, strip - 0.5);
    cairo_stroke(cr);
    // The strip's switches are lettered in paint by day; the lit labels take over at night.
    const double scale = overhead.width / overhead::ROOT_SIZE.w;
    art::set_colour(cr, PAINT);
    for (const auto& l : captain ? overhead_pictures::captains_strip_lettering() : overhead_pictures::fo_strip_lettering()) {
        cairo_save(cr);
        cairo_translate(cr, overhead.x + l.x * scale, overhead.y + l.y * scale);
        cairo_rotate(cr, l.degrees * M_PI / 180.0);
        art::text_centred(cr, l.text, 0, 0, l.size * scale, art::Typeface::label);
        cairo_restore(cr);
    }
    gauges(cr, w);
    window_buttons(cr, w);
    lettering(cr, w);
}

// A close-up over the views: a panel with a frame that stands out from what lies beneath. Its
// title is the cockpit's, on the title bar above it.
void paint_close_up(cairo_t* cr, const PanelWindow& w) {
    panel_area(cr, {0, 0, double(w.width), double(w.height)}, PANEL);
    cairo_rectangle(cr, 1.5, 1.5, w.width - 3, w.height - 3);
    art::set_colour(cr, BEZEL);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    gauges(cr, w);
    window_buttons(cr, w);
    lettering(cr, w);
}

// A miniature of a seat's view for the introduction: the panel and its instruments as shapes.
void miniature(cairo_t* cr, const PanelWindow& view, Box frame) {
    cairo_save(cr);
    cairo_save(cr);
    cairo_translate(cr, frame.x + frame.w / 2, frame.y + frame.h / 2);
    cairo_scale(cr, frame.w / 2, frame.h / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_clip(cr);
    art::set_colour(cr, PANEL);
    cairo_paint(cr);
    cairo_translate(cr, frame.x, frame.y);
    cairo_scale(cr, frame.w / view.width, frame.h / view.height);
    cairo_rectangle(cr, 0, 0, view.width, overhead::STRIP_ROWS);
    art::set_colour(cr, STRIP);
    cairo_fill(cr);
    for (const GaugePlacement& g : view.gauges) {
        const Recess kind = shape_of(g).recess;
        if (kind != Recess::none)
            for (Box b : copies_of(g)) recess(cr, b, kind);
    }
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, frame.x + frame.w / 2, frame.y + frame.h / 2);
    cairo_scale(cr, frame.w / 2, frame.h / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    art::set_colour(cr, {0.75, 0.66, 0.38});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// The introduction, beneath the views: the title, a miniature of each seat's view where the
// introduction gauge takes the click that opens it, and the keys.
void paint_introduction(cairo_t* cr, const PanelWindow& w, const cockpit::PanelConfig& panel) {
    cairo_rectangle(cr, 0, 0, w.width, w.height);
    vertical_gradient(cr, 0, w.height, art::mix(NIGHT_SKY, {0.3, 0.35, 0.5}, 0.5), NIGHT_SKY);
    cairo_fill(cr);
    const GaugePlacement* intro = placed(w, "Korvan-Tessal-Combo-Switch-Intro-2k-v1s");
    const double top = intro ? intro->y : 150, scale = intro ? intro->width / 1024.0 : 1;
    art::set_colour(cr, PAINT);
    art::text_centred(cr, "TESSAL TWIN", w.width / 2.0, top / 2 - 14, 40, art::Typeface::sans_bold);
    art::text_centred(cr, "Click a seat's panel, or press 1 or 4, to take your place", w.width / 2.0, top / 2 + 28, 16, art::Typeface::sans);
    // The photographs' places on the introduction gauge: (0, 0) and (720, 0), 300 x 170.
    struct Seat {
        uint32_t ident;
        double x;
        const char* name;
    };
    for (const Seat& seat : {Seat{1, 0, "CAPTAIN'S PANEL"}, Seat{4, 720, "FIRST OFFICER'S PANEL"}}) {
        Box frame{seat.x * scale + 10, top + 8, 280 * scale, 150 * scale};
        if (const PanelWindow* view = panel.window_with_ident(seat.ident)) miniature(cr, *view, frame);
        art::set_colour(cr, PAINT);
        art::text_centred(cr, seat.name, frame.x + frame.w / 2, frame.y + frame.h + 16, 13, art::Typeface::sans_bold);
    }
    art::set_colour(cr, art::mix(PAINT, NIGHT_SKY, 0.4));
    art::text_centred(cr, "The panel lights light the introduction", w.width / 2.0, top + 200 * scale, 14, art::Typeface::sans);
    const char* keys[] = {
        "1  captain's seat        4  first officer's seat",
        "2  radio and autopilot      5  pedestal      6  engine instruments      7  carburettor and suction",
        "arrows  yoke      Z X  rudder      B  brakes ( , . left, right)      Home End  trim      F6 F7  flaps",
        "L  panel lights    N  daylight    P  pause    [ ]  time    R  reset    F12  screenshot    Esc  quit",
    };
    double y = (intro ? intro->y + 399 * scale : 550) + 60;
    art::set_colour(cr, art::mix(PAINT, NIGHT_SKY, 0.2));
    for (const char* line : keys) {
        art::text_centred(cr, line, w.width / 2.0, y, 14, art::Typeface::sans);
        y += 30;
    }
}

void make(art::Output& out) {
    cockpit::PanelConfig panel = cockpit::read_panel_config(PANEL_CFG, false);
    for (const PanelWindow& w : panel.windows) {
        art::Picture p(w.width, w.height);
        cairo_t* cr = p.cr();
        const GaugePlacement* captains = placed(w, "Korvan-Tessal-Captains-Overhead-2k-v1s");
        const GaugePlacement* fo = placed(w, "Korvan-Tessal-FO-Overhead-2k-v1s");
        if (captains || fo)
            paint_view(cr, w, captains ? *captains : *fo, captains != nullptr);
        else if (placed(w, "Korvan-Tessal-Combo-Switch-Intro-2k-v1s"))
            paint_introduction(cr, w, panel);
        else
            paint_close_up(cr, w);
        // Settled over the panel's own paint: nothing in a background is see-through.
        p.settle(PANEL, 0.0);
        out.picture_file(w.picture, p);
    }
}

art::RegisterSet registered("panel", make);

}  // namespace
