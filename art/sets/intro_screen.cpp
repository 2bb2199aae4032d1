// The introduction screen: the title across the top, oval photographs of the captain's and the
// first officer's panels (miniatures drawn from the main panel's layout, so they show the panels
// as they are), the instruction to pick one, a view from the cockpit in the middle and short notes
// for the pilot. Plus the black root picture and the introduction's sound.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "artset.h"
#include "gauges/switches/combo_switch/combo_switch_art.h"
#include "main_panel.h"
#include "sound/sounds.h"
#include "toolkit/toolkit.h"

namespace {

using namespace combo_switch;
using art::Point;
using art::Rgb;
using art::Typeface;

// [SECTION] Colours

constexpr Rgb NIGHT_TOP = {0.05, 0.07, 0.13};
constexpr Rgb NIGHT_BOTTOM = {0.02, 0.03, 0.06};
// The three brasses are the lit, middle and shaded tones of one metal; the frame and the title run
// through them in this order, so change them as a set.
constexpr Rgb BRASS = {0.86, 0.70, 0.38};
constexpr Rgb BRASS_LIGHT = {1.00, 0.90, 0.62};
constexpr Rgb BRASS_DARK = {0.45, 0.33, 0.14};
constexpr Rgb PAPER = {0.90, 0.88, 0.82};
constexpr Rgb PAPER_DIM = {0.62, 0.64, 0.68};
constexpr Rgb PANEL_PAINT = {0.17, 0.18, 0.17};
constexpr Rgb OVERHEAD_PAINT = {0.11, 0.12, 0.12};
constexpr Rgb DIAL_FACE = {0.04, 0.04, 0.05};
// mini_dial adds 0.25 to each part for the lit side of the rim, so a part above 0.75 would be cut
// off at full brightness.
constexpr Rgb DIAL_RIM = {0.55, 0.56, 0.58};
constexpr Rgb DIAL_MARK = {0.92, 0.92, 0.88};

// Fills whatever path the caller has just laid and uses it up, so each call needs a fresh path.
// Rows outside y0 to y1 take the nearer end colour.
void fill_vertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A brass rule: a light line over a dark one, like an engraved plate edge.
void brass_rule(cairo_t* cr, double x0, double x1, double y) {
    // The line is strongest at its middle and fades to nothing at x0 and x1, so its visible part
    // is shorter than the span given.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, BRASS.r, BRASS.g, BRASS.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, BRASS_LIGHT.r, BRASS_LIGHT.g, BRASS_LIGHT.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, BRASS.r, BRASS.g, BRASS.b, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x0, y, x1 - x0, 1.5);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// [SECTION] Miniature panels from the layout

// How each instrument looks in miniature: its height for its width, and what it shows.
enum class Miniature { dial, dial_pair, engine_set, autopilot, radio_box, quadrant, lamps, selector, switch_bat, none };
// The layout supplies a width for each instrument and this ratio gives the height, so 70.0 / 32
// makes a switch more than twice as tall as it is wide.
struct InstrumentLook {
    Miniature kind;
    double height_for_width;
};
// Built on the first call and kept. The keys must match the layout's gauge names letter for
// letter, since draw_view passes over a name it can't find without a message. The ratios need
// their decimal point: 306 / 308 in whole numbers would be 0.
const std::map<std::string, InstrumentLook>& instrument_looks() {
    static const std::map<std::string, InstrumentLook> looks{
        {"Korvan-Tessal-Altimeter-Double-2k-v1sfo", {Miniature::dial, 306.0 / 308}},
        {"Korvan-Tessal-Attitude-2k-v1sfo", {Miniature::dial, 1.0}},
        {"Korvan-Tessal-Suction-2k-v1s", {Miniature::dial, 1.0}},
        {"Korvan-ASTRANE-VUVEDAD-2K-v1s", {Miniature::autopilot, 429.0 / 787}},
        {"ASTRANE.PILOT.AP.SWITCH", {Miniature::switch_bat, 70.0 / 32}},
        {"Korvan-Tessal-ADF-2k-v1s", {Miniature::dial, 1.0}},
        {"Korvan-Tessal-VSI-Double-2k-v1sfo", {Miniature::dial, 1.0}},
        {"Korvan-Tessal-Gyro-2k-v1s", {Miniature::dial, 1.0}},
        {"Korvan-Tessal-Radio-Altitude-2k-v1s", {Miniature::dial, 1.0}},
        {"Korvan-Tessal-Radio-Altitude-2k-v1sfo", {Miniature::dial, 1.0}},
        {"Korvan-Tessal-Engine-Set-2k-v1s", {Miniature::engine_set, 595.0 / 1232}},
        {"Korvan-Tessal-Carb-Temp-2k-v1s", {Miniature::dial, 1.0}},
        {"Korvan-Tessal-Fuel-Quantity-2k-v1s", {Miniature::dial_pair, 295.0 / 248}},
        {"Korvan-Tessal-Gear-Door-Lights-v1s", {Miniature::lamps, 240.0 / 170}},
        {"Korvan-Tessal-Turn-Coordinator-2k-v1sfo", {Miniature::dial, 1.0}},
        {"Korvan-Tessal-DME-2k-v1s-BETA4", {Miniature::radio_box, 394.0 / 488}},
        {"Korvan-Tessal-VOR2-2k-v1s", {Miniature::dial, 1.0}},
        {"Korvan-Tessal-Fuel-Tank-Selector-2k-v1s", {Miniature::selector, 100.0 / 150}},
        {"Korvan-Tessal-Quadrant-2k-v1s", {Miniature::quadrant, 166.0 / 500}},
    };
    return looks;
}


// Everything scales from r, the outer edge of the rim; the face covers the inner 84 percent. The
// rim is lit from the upper left.
void mini_dial(cairo_t* cr, double cx, double cy, double r, double needle_deg) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* rim = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    cairo_pattern_add_color_stop_rgb(rim, 0, DIAL_RIM.r + 0.25, DIAL_RIM.g + 0.25, DIAL_RIM.b + 0.25);
    cairo_pattern_add_color_stop_rgb(rim, 1, DIAL_RIM.r * 0.35, DIAL_RIM.g * 0.35, DIAL_RIM.b * 0.35);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    cairo_arc(cr, cx, cy, r * 0.84, 0, 2 * M_PI);
    art::set_colour(cr, DIAL_FACE);
    cairo_fill(cr);
    // Scale marks as a dotted ring, then the pointer.
    art::set_colour(cr, DIAL_MARK);
    // The lower limit keeps the marks visible on tiny dials: it takes over below a radius of about
    // 6.7, and the pointer's own limit of 0.5 below a radius of 5.
    cairo_set_line_width(cr, std::max(0.4, r * 0.06));
    for (int k = 0; k < 12; ++k) {
        Point a = art::polar({cx, cy}, r * 0.62, k * 30.0), b = art::polar({cx, cy}, r * 0.78, k * 30.0);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
    }
    // The twelve marks are separate pieces of one path, each begun by its own move, so a single
    // stroke draws them without lines between.
    cairo_stroke(cr);
    // The tip ends at 0.7 of the radius, halfway along the marks, which run from 0.62 to 0.78.
    Point tip = art::polar({cx, cy}, r * 0.7, needle_deg);
    cairo_set_line_width(cr, std::max(0.5, r * 0.1));
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, tip.x, tip.y);
    cairo_stroke(cr);
}

void mini_box(cairo_t* cr, double x, double y, double w, double h) {
    art::rounded_rect(cr, x, y, w, h, std::min(w, h) * 0.08);
    art::set_colour(cr, {0.08, 0.08, 0.09});
    // Keeping the path lets the outline below follow the same shape; a plain fill would leave
    // nothing to stroke.
    cairo_fill_preserve(cr);
    art::set_colour(cr, {0.38, 0.39, 0.40});
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// Here x and y are the instrument's top left corner in view pixels, and the parts are placed as
// fractions of w and h, so each miniature scales with the width in the layout.
void draw_instrument(cairo_t* cr, const InstrumentLook& look, double x, double y, double w, int seed) {
    const double h = w * look.height_for_width;
    // The product is taken first, then the remainder, so the angle runs from 200 to 339: seed 1
    // gives 247, and seed 3 gives 141 % 140 = 1, hence 201.
    const double needle = 200 + seed * 47 % 140;  // each needle somewhere on its scale
    switch (look.kind) {
    case Miniature::dial: mini_dial(cr, x + w / 2, y + h / 2, w / 2, needle); break;
    case Miniature::dial_pair:
        mini_box(cr, x, y, w, h);
        mini_dial(cr, x + w * 0.5, y + h * 0.42, w * 0.38, needle);
        break;
    case Miniature::engine_set:
        mini_box(cr, x, y, w, h);
        // Columns are centred at 12.5, 37.5, 62.5 and 87.5 percent of the width. Each dial is 21
        // percent wide, which leaves 4 percent between neighbours. The step of 37 degrees makes
        // the eight pointers differ.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 4; ++col)
                mini_dial(cr, x + w * (0.125 + col * 0.25), y + h * (0.26 + row * 0.48), w * 0.105, needle + 37 * (row * 4 + col));
        break;
    case Miniature::autopilot:
        mini_box(cr, x, y, w, h);
        for (int k = 0; k < 3; ++k) mini_dial(cr, x + w * (0.2 + k * 0.3), y + h * 0.45, w * 0.12, needle + 60 * k);
        break;
    case Miniature::radio_box:
        mini_box(cr, x, y, w, h);
        art::set_colour(cr, {0.85, 0.45, 0.15});
        // The three windows are gathered in one path and filled together. They start at 12, 39 and
        // 66 percent of the width, and the last ends at 86.
        for (int k = 0; k < 3; ++k) cairo_rectangle(cr, x + w * (0.12 + 0.27 * k), y + h * 0.25, w * 0.2, h * 0.18);
        cairo_fill(cr);
        for (int k = 0; k < 2; ++k) mini_dial(cr, x + w * (0.3 + 0.4 * k), y + h * 0.72, w * 0.1, needle + 90 * k);
        break;
    // The braces give knobs a scope of its own; without them the later case labels would jump past
    // its initialisation, which does not compile.
    case Miniature::quadrant: {
        mini_box(cr, x, y, w, h);
        const Rgb knobs[] = {{0.15, 0.15, 0.15}, {0.15, 0.15, 0.15}, {0.25, 0.35, 0.75},
                             {0.25, 0.35, 0.75}, {0.80, 0.15, 0.10}, {0.80, 0.15, 0.10}};
        // One lever for each entry of knobs, so the count and the array must change together. The
        // levers stand from 12 to 88 percent of the width, the last at 0.12 + 5 * 0.152.
        for (int k = 0; k < 6; ++k) {
            double lx = x + w * (0.12 + k * 0.152);
            art::set_colour(cr, {0.5, 0.5, 0.52});
            cairo_rectangle(cr, lx - 0.5, y + h * 0.25, 1, h * 0.6);
            cairo_fill(cr);
            art::set_colour(cr, knobs[k]);
            cairo_arc(cr, lx, y + h * 0.3, std::max(1.2, w * 0.025), 0, 2 * M_PI);
            cairo_fill(cr);
        }
        break;
    }
    case Miniature::lamps:
        mini_box(cr, x, y, w, h);
        art::set_colour(cr, {0.55, 0.08, 0.06});
        cairo_arc(cr, x + w / 2, y + h * 0.27, w * 0.24, 0, 2 * M_PI);
        cairo_fill(cr);
        art::set_colour(cr, {0.20, 0.85, 0.30});
        cairo_arc(cr, x + w / 2, y + h * 0.67, w * 0.24, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case Miniature::selector:
        mini_box(cr, x, y, w, h);
        // The radius comes from the height because this box is wider than it is tall; a radius
        // taken from the width could run over the top and bottom.
        mini_dial(cr, x + w / 2, y + h / 2, h * 0.35, needle);
        break;
    case Miniature::switch_bat:
        art::set_colour(cr, DIAL_RIM);
        cairo_arc(cr, x + w / 2, y + h / 2, w / 2, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_rectangle(cr, x + w * 0.35, y, w * 0.3, h / 2);
        cairo_fill(cr);
        break;
    case Miniature::none: break;
    }
}

// One seat's view, 1024 x 768, in view pixels: the overhead strip, the painted panel and each
// instrument where the layout puts it.
void draw_view(cairo_t* cr, const std::string& seat) {
    constexpr double VIEW_W = 1024, VIEW_H = 768, OVERHEAD_H = 84;
    cairo_rectangle(cr, 0, 0, VIEW_W, VIEW_H);
    fill_vertical(cr, 0, VIEW_H, art::mix(PANEL_PAINT, {1, 1, 1}, 0.08), art::mix(PANEL_PAINT, {0, 0, 0}, 0.35));
    // The overhead strip with its rows of switches and lamps.
    cairo_rectangle(cr, 0, 0, VIEW_W, OVERHEAD_H);
    fill_vertical(cr, 0, OVERHEAD_H, OVERHEAD_PAINT, art::mix(OVERHEAD_PAINT, {0, 0, 0}, 0.4));
    // Thirty switches 33.5 apart put the last at 995.5 and its lamp at 1005.5, inside the 1024
    // pixel view. The remainders scatter the colours: switches 3, 10, 17 and 24 are red, and every
    // fifth lamp from the second is amber.
    for (int k = 0; k < 30; ++k) {
        double sx = 24 + k * 33.5;
        art::set_colour(cr, k % 7 == 3 ? Rgb{0.85, 0.15, 0.1} : Rgb{0.75, 0.76, 0.78});
        cairo_arc(cr, sx, 30, 6, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_rectangle(cr, sx - 2, 12, 4, 18);
        cairo_fill(cr);
        art::set_colour(cr, k % 5 == 1 ? Rgb{0.95, 0.7, 0.2} : Rgb{0.3, 0.32, 0.3});
        cairo_arc(cr, sx + 10, 62, 4, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    art::set_colour(cr, {0.05, 0.05, 0.05});
    cairo_rectangle(cr, 0, OVERHEAD_H, VIEW_W, 5);  // the strip's lower edge
    cairo_fill(cr);

    // Positions from the layout are used unscaled, so they must be in the same 1024 by 768 pixels
    // as the strip above. Instruments are drawn in the layout's order, a later one over an earlier
    // one where they overlap.
    const main_panel::View view = main_panel::read_view(seat);
    int seed = 0;
    for (const main_panel::Instrument& i : view.instruments) {
        auto look = instrument_looks().find(i.gauge);
        if (look == instrument_looks().end()) continue;  // nothing to see (the combo switches)
        // The seed advances for drawn instruments alone. Skipped ones leave the pointers as they
        // were, but a newly drawn instrument early in the layout turns the pointers of those after
        // it.
        draw_instrument(cr, look->second, i.x, i.y, i.width, ++seed);
    }
}

// [SECTION] The photographs

struct Photograph {
    Box area;         // the click area it fills
    const char* seat; // the layout's view
    const char* caption;
};
constexpr Photograph CAPTAIN_PHOTO = {CAPTAIN_PHOTO_AREA, "captain", "CAPTAIN'S PANEL"};
constexpr Photograph FIRST_OFFICER_PHOTO = {FIRST_OFFICER_PHOTO_AREA, "first-officer", "FIRST OFFICER'S PANEL"};

// A unit circle is stretched to the oval. The path survives the restore while the scaling does
// not, so a stroke made afterwards has an even width instead of being stretched with the oval.
void oval_path(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void draw_photograph(cairo_t* cr, const Photograph& p) {
    // The oval is centred 78 pixels below the area's top and reaches 68 up and down. The caption's
    // plate then ends 160 below the top, so a click area lower than that would not contain it.
    const double cx = p.area.x + p.area.w / 2.0, cy = p.area.y + 78;
    const double rx = p.area.w / 2.0 - 12, ry = 68;
    // A soft shadow under the frame.
    oval_path(cr, cx + 3, cy + 4, rx + 7, ry + 7);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_fill(cr);
    // The photograph: the seat's view, scaled to the oval's width, seen from just under the
    // overhead strip, with the panel lights' warm cast.
    cairo_save(cr);
    oval_path(cr, cx, cy, rx, ry);
    cairo_clip(cr);
    // The view is made 8 percent wider than the oval so that its side edges fall outside the clip.
    // An area 280 wide gives rx = 128 and a scale of 0.27: the view is then about 276 wide behind
    // an oval of 256.
    const double scale = 2 * rx / 1024.0 * 1.08;
    // The shift is given in picture pixels, so it has to come before the scaling. It brings the
    // view's point 512, 330 to the middle of the oval.
    cairo_translate(cr, cx - 512 * scale, cy - 330 * scale);
    cairo_scale(cr, scale, scale);
    draw_view(cr, p.seat);
    cairo_restore(cr);
    // A vignette, as an old print darkens to its edge.
    cairo_save(cr);
    // The restore above dropped the first clip, so the oval is laid and clipped again; otherwise
    // the paint below would darken the whole picture.
    oval_path(cr, cx, cy, rx, ry);
    cairo_clip(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // In the scaled coordinates 1.0 is the oval's edge all the way round, so the shading follows
    // the oval. It is clear out to 0.55 and darkens from there.
    cairo_pattern_t* v = cairo_pattern_create_radial(0, 0, 0.55, 0, 0, 1.0);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.02, 0.01, 0, 0.55);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    cairo_restore(cr);
    // The brass frame.
    oval_path(cr, cx, cy, rx + 3, ry + 3);
    // The stroke is centred 3 pixels outside the photograph and runs from 0.5 to 5.5 beyond its
    // edge, so the frame takes nothing from the picture.
    cairo_set_line_width(cr, 5);
    cairo_pattern_t* frame = cairo_pattern_create_linear(cx - rx, cy - ry, cx + rx, cy + ry);
    cairo_pattern_add_color_stop_rgb(frame, 0, BRASS_LIGHT.r, BRASS_LIGHT.g, BRASS_LIGHT.b);
    cairo_pattern_add_color_stop_rgb(frame, 0.5, BRASS.r, BRASS.g, BRASS.b);
    cairo_pattern_add_color_stop_rgb(frame, 1, BRASS_DARK.r, BRASS_DARK.g, BRASS_DARK.b);
    cairo_set_source(cr, frame);
    cairo_stroke(cr);
    cairo_pattern_destroy(frame);
    // The caption on a small plate over the frame's foot, inside the click area.
    const double plate_w = art::text_size(cr, p.caption, 12, Typeface::sans_bold).width + 26;
    // The plate starts 6 pixels above the oval's foot and covers the frame there, so it has to be
    // drawn after the frame.
    const double plate_y = cy + ry - 6;
    art::rounded_rect(cr, cx - plate_w / 2, plate_y, plate_w, 20, 4);
    fill_vertical(cr, plate_y, plate_y + 20, BRASS_LIGHT, BRASS_DARK);
    art::set_colour(cr, {0.12, 0.08, 0.03});
    art::text_centred(cr, p.caption, cx, plate_y + 10, 12, Typeface::sans_bold);
}

// [SECTION] The cockpit view

// Through the windscreen on final approach at dusk: the sky, the runway ahead, the window posts,
// the glare shield and the top of the panel.
void draw_cockpit_view(cairo_t* cr, Box b) {
    cairo_save(cr);
    art::rounded_rect(cr, b.x, b.y, b.w, b.h, 10);
    // The clip holds for everything up to the matching restore, and the kept path is what the sky
    // is then filled into.
    cairo_clip_preserve(cr);
    // For the box used here, 216 high from row 134, the horizon falls at about row 237.7. The sky
    // fills the whole box, and the land later covers the part below this row.
    const double horizon = b.y + b.h * 0.48;
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, b.y, 0, horizon);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.10, 0.16, 0.36);
    cairo_pattern_add_color_stop_rgb(sky, 0.6, 0.45, 0.42, 0.58);
    cairo_pattern_add_color_stop_rgb(sky, 0.9, 0.96, 0.62, 0.36);
    cairo_pattern_add_color_stop_rgb(sky, 1, 1.00, 0.80, 0.52);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // The setting sun's glow, low on the horizon.
    const double sun_x = b.x + b.w * 0.68;
    cairo_pattern_t* glow = cairo_pattern_create_radial(sun_x, horizon, 0, sun_x, horizon, b.w * 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.92, 0.7, 0.95);
    cairo_pattern_add_color_stop_rgba(glow, 0.08, 1.0, 0.78, 0.45, 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.6, 0.3, 0);
    cairo_set_source(cr, glow);
    // Stopping the rectangle at the horizon cuts the round glow in half, so the sun appears to be
    // setting behind the land.
    cairo_rectangle(cr, b.x, b.y, b.w, horizon - b.y);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // Thin clouds lit from below.
    for (int k = 0; k < 6; ++k) {
        double cy = b.y + b.h * (0.14 + 0.045 * k), cx = b.x + b.w * (0.12 + 0.17 * ((k * 3) % 6));
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, b.w * (0.10 + 0.02 * (k % 3)), 3 + k % 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1.0, 0.72, 0.55, 0.35);
        cairo_fill(cr);
    }
    // The land: dark fields fading into haze at the horizon.
    cairo_rectangle(cr, b.x, horizon, b.w, b.y + b.h - horizon);
    fill_vertical(cr, horizon, b.y + b.h, {0.30, 0.26, 0.28}, {0.06, 0.08, 0.06});
    // The runway ahead, its edge lights and centre line converging on the horizon.
    const double vx = b.x + b.w * 0.5, bottom = b.y + b.h * 0.86;
    cairo_move_to(cr, vx - 4, horizon + 6);
    cairo_line_to(cr, vx + 4, horizon + 6);
    // The runway widens from 4 pixels each side of the centre to 16 percent of the box, 64 for a
    // width of 400. Its near end lies below the top of the glare shield, which is drawn later and
    // hides it.
    cairo_line_to(cr, vx + b.w * 0.16, bottom);
    cairo_line_to(cr, vx - b.w * 0.16, bottom);
    cairo_close_path(cr);
    art::set_colour(cr, {0.17, 0.17, 0.19});
    cairo_fill(cr);
    for (int k = 0; k < 9; ++k) {
        // The power crowds the lights towards the horizon as distance would: the middle one, k =
        // 4, has t of about 0.29 instead of 0.5. The same t sets the row, the spread and the dot's
        // size, so the lights stay along the runway's edges.
        double t = std::pow(k / 8.0, 1.8), y = horizon + 6 + t * (bottom - horizon - 6);
        double half = 4 + t * (b.w * 0.16 - 4), dot = 0.6 + t * 1.8;
        cairo_set_source_rgb(cr, 1.0, 0.93, 0.7);
        cairo_arc(cr, vx - half - 2, y, dot, 0, 2 * M_PI);
        // Cairo joins the two circles with a line, but it runs out and back along one row and
        // encloses no area, so the fill shows just the two dots.
        cairo_arc(cr, vx + half + 2, y, dot, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_rectangle(cr, vx - dot * 0.4, y, dot * 0.8, dot * 3);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_fill(cr);
    }
    // Approach lights: a row across the threshold.
    for (int k = -6; k <= 6; ++k) {
        cairo_arc(cr, vx + k * 8.5, horizon + 4, 0.9, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.55, 1.0, 0.6);
        cairo_fill(cr);
    }
    // The window frame: two panes parted by the centre post, the side posts leaning in.
    const Rgb frame = {0.07, 0.07, 0.08};
    art::set_colour(cr, frame);
    cairo_move_to(cr, vx - 5, b.y);
    cairo_line_to(cr, vx + 5, b.y);
    cairo_line_to(cr, vx + 9, b.y + b.h);
    cairo_line_to(cr, vx - 9, b.y + b.h);
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        // Multiplying by side makes each offset point inwards from either edge. In a box 400 wide
        // both posts are 20 wide at the top and 44 at the foot.
        double edge = side < 0 ? b.x : b.x + b.w;
        cairo_move_to(cr, edge, b.y);
        cairo_line_to(cr, edge - side * b.w * 0.05, b.y);
        cairo_line_to(cr, edge - side * b.w * 0.11, b.y + b.h);
        cairo_line_to(cr, edge, b.y + b.h);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, b.x, b.y, b.w, 9);  // the roof's edge
    cairo_fill(cr);
    // The glare shield's curve and the panel's top edge with the tops of its dials.
    const double shield = b.y + b.h * 0.80;
    cairo_move_to(cr, b.x, shield + 14);
    // The ends lie 14 below the shield line and the control points 8 above it, so the curve's
    // crown comes 2.5 above the line at the middle.
    cairo_curve_to(cr, b.x + b.w * 0.3, shield - 8, b.x + b.w * 0.7, shield - 8, b.x + b.w, shield + 14);
    cairo_line_to(cr, b.x + b.w, b.y + b.h);
    cairo_line_to(cr, b.x, b.y + b.h);
    cairo_close_path(cr);
    fill_vertical(cr, shield - 8, b.y + b.h, {0.16, 0.15, 0.14}, {0.03, 0.03, 0.03});
    // The dials are centred 6 pixels below the box with a radius of 17, so the clip leaves the top
    // 11 pixels of each in sight.
    for (int k = 0; k < 7; ++k) mini_dial(cr, b.x + b.w * (0.12 + k * 0.127), b.y + b.h + 6, 17, 250 + 30 * k);
    // The clip has to go before the edge is stroked: the line lies half outside the box, and that
    // half would be cut away.
    cairo_restore(cr);
    // The view's own brass edge.
    art::rounded_rect(cr, b.x, b.y, b.w, b.h, 10);
    art::set_colour(cr, BRASS);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// [SECTION] Lettering

void draw_title(cairo_t* cr) {
    const double cx = INTRO_SIZE.x / 2.0;
    art::set_colour(cr, PAPER_DIM);
    art::text_centred(cr, "K O R V A N", cx, 18, 11, Typeface::sans_bold);
    // The name in brass, with a dark drop shadow for depth.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
    art::text_centred(cr, "TESSAL", cx + 2, 52, 46, Typeface::serif_bold);
    // The gradient is fixed to rows 30 to 72, about the height of the letters centred at 50; if
    // the title moves, these rows must move with it.
    cairo_pattern_t* brass = cairo_pattern_create_linear(0, 30, 0, 72);
    cairo_pattern_add_color_stop_rgb(brass, 0, BRASS_LIGHT.r, BRASS_LIGHT.g, BRASS_LIGHT.b);
    cairo_pattern_add_color_stop_rgb(brass, 0.55, BRASS.r, BRASS.g, BRASS.b);
    cairo_pattern_add_color_stop_rgb(brass, 1, BRASS_DARK.r, BRASS_DARK.g, BRASS_DARK.b);
    cairo_set_source(cr, brass);
    art::text_centred(cr, "TESSAL", cx, 50, 46, Typeface::serif_bold);
    cairo_pattern_destroy(brass);
    brass_rule(cr, cx - 190, cx + 190, 80);
    art::set_colour(cr, PAPER);
    // The two escapes are the UTF-8 bytes of a middle dot. A space follows them because a
    // hexadecimal escape would swallow a digit or a letter from A to F placed directly after it.
    art::text_centred(cr, "Twin Piston Transport  \xC2\xB7  Instrument Panel", cx, 94, 15, Typeface::serif_italic);
}

// The instruction between the photographs, with arrows pointing at them.
void draw_instruction(cairo_t* cr) {
    const double cx = INTRO_SIZE.x / 2.0, y = 118;
    const std::string text = "CLICK A PHOTO TO CHOOSE YOUR SEAT";
    art::set_colour(cr, BRASS_LIGHT);
    art::text_centred(cr, text, cx, y, 13, Typeface::sans_bold);
    // Size and typeface must match the drawn text, or the arrows would stand too close or too far.
    // Each arrow's base is 14 pixels from the text and its tip 16 further out.
    const double half = art::text_size(cr, text, 13, Typeface::sans_bold).width / 2;
    for (int side : {-1, 1}) {
        double x = cx + side * (half + 14);
        cairo_move_to(cr, x + side * 16, y);
        cairo_line_to(cr, x, y - 6);
        cairo_line_to(cr, x, y + 6);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// A line that starts with a hyphen and a space opens a new item; another line continues the item
// above it and is drawn dimmer.
struct Notes {
    double x, y;
    const char* heading;
    std::vector<std::string> lines;
};

void draw_notes(cairo_t* cr, const Notes& n) {
    art::set_colour(cr, BRASS_LIGHT);
    art::text_at(cr, n.heading, n.x, n.y, 12, Typeface::sans_bold);
    // The rule reaches 20 pixels left of the text because its ends fade out. For the notes at x =
    // 24 it spans 4 to 304, just short of the cockpit view at 312.
    brass_rule(cr, n.x - 20, n.x + 280, n.y + 6);
    double y = n.y + 24;
    for (const std::string& line : n.lines) {
        // Searching backwards from position 0 can match at the very start alone, so a hyphen later
        // in the line does not make it an item.
        bool item = line.rfind("- ", 0) == 0;
        art::set_colour(cr, item ? PAPER : PAPER_DIM);
        if (item) {
            cairo_arc(cr, n.x + 3, y - 4, 2, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        // An item loses its two marker characters, as the dot stands for them, while a continued
        // line keeps its leading spaces and so sits slightly further in.
        art::text_at(cr, item ? line.substr(2) : line, n.x + 12, y, 12, Typeface::sans);
        // An item followed by one continued line takes 17 + 15 = 32 pixels. Both columns of notes
        // start at 228 and put their last line at 309, well above the rule at 366; added lines use
        // up that space.
        y += item ? 17 : 15;
    }
}

void draw_lettering(cairo_t* cr) {
    draw_title(cr);
    draw_instruction(cr);
    draw_notes(cr, {24, 204, "ABOUT THIS PANEL",
                    {"- Each pilot has a complete set of",
                     "   flight instruments of their own.",
                     "- The overhead strip holds lights, radios,",
                     "   magnetos, engine start and fuel pumps.",
                     "- This screen shows while the panel",
                     "   lights are on."}});
    draw_notes(cr, {740, 204, "BEFORE YOU FLY",
                    {"- Engine start: PRIME and START to the",
                     "   engine's side, its fuel pump ON, then VIB.",
                     "- Gear lamps: red in transit, green when",
                     "   down and locked.",
                     "- DOOR OPEN stays lit until engine 1 turns.",
                     "- PANELS on the main panel changes seats."}});
    brass_rule(cr, 40, INTRO_SIZE.x - 40, 366);
    art::set_colour(cr, PAPER_DIM);
    art::text_centred(cr, "Gauges 2K  \xC2\xB7  v1  \xC2\xB7  captain's and first officer's panels, overhead strip and autopilot",
                      INTRO_SIZE.x / 2.0, 382, 11, Typeface::sans);
}

// [SECTION] The picture

void make_intro_picture(art::Output& out) {
    art::Picture p(INTRO_SIZE.x, INTRO_SIZE.y);
    cairo_t* cr = p.cr();
    cairo_rectangle(cr, 0, 0, INTRO_SIZE.x, INTRO_SIZE.y);
    fill_vertical(cr, 0, INTRO_SIZE.y, NIGHT_TOP, NIGHT_BOTTOM);
    // The box runs from x = 312 to 712 and from y = 134 to 350, below the instruction at 118 and
    // above the rule at 366. Later steps paint over earlier ones, so the background comes first
    // and the lettering last.
    draw_cockpit_view(cr, {312, 134, 400, 216});
    draw_photograph(cr, CAPTAIN_PHOTO);
    draw_photograph(cr, FIRST_OFFICER_PHOTO);
    draw_lettering(cr);
    out.bitmap(INTRO_PICTURE, p);
}

void make(art::Output& out) {
    // Nothing is drawn on this picture, so a palette loses nothing; the introduction with its many
    // gradients does not ask for one.
    art::Picture black(INTRO_SIZE.x, INTRO_SIZE.y);
    out.bitmap(BLACK, black, art::BitDepth::palette8);
    make_intro_picture(out);
    art::sound::write_module_sounds(out, "Korvan-Tessal-Combo-Switch-Intro-2k-v1s");
}

// The constructor of this static object hands over make with its name at start-up, so the set
// needs no call elsewhere in these lines.
art::RegisterSet registered("intro_screen", make);

}  // namespace
