// Pictures and sound of the fuel tank selector: the placard with its six positions around the
// valve, and the red two-ended handle once for each position, turned about the valve's spindle.
#include <cmath>

#include "artset.h"
#include "gauges/engine/fuel_tank_selector/fuel_tank_selector_art.h"
#include "sound/sounds.h"
#include "toolkit/toolkit.h"

namespace {

using namespace fuel_tank_selector;

constexpr double DISC_RADIUS = 30;
constexpr art::Rgb HANDLE_RED = {0.78, 0.10, 0.08};

// Where each position's legend stands: lines centred at x, the first line's centre at y.
struct Legend {
    double x, y;
    std::vector<std::string> lines;
    bool warning;  // lettered in red
};

void make_placard(art::Output& out, const art::Look& look) {
    art::Picture placard(PLACARD_WIDTH, PLACARD_HEIGHT);
    cairo_t* cr = placard.cr();
    art::rounded_rect(cr, 0.5, 0.5, PLACARD_WIDTH - 1, PLACARD_HEIGHT - 1, 6);
    art::set_colour(cr, art::mix(look.face, look.metal_dark, 0.45));
    cairo_fill(cr);

    const art::Point hub = HUB;
    cairo_arc(cr, hub.x, hub.y, DISC_RADIUS + 2, 0, 2 * M_PI);
    art::fill_metal(cr, hub.x - DISC_RADIUS, hub.y - DISC_RADIUS, hub.x + DISC_RADIUS, hub.y + DISC_RADIUS, look);
    cairo_arc(cr, hub.x, hub.y, DISC_RADIUS - 1, 0, 2 * M_PI);
    art::set_colour(cr, look.face);
    cairo_fill(cr);
    // An index at every position, where the handle's point comes to rest.
    for (const Position& p : POSITIONS) {
        art::set_colour(cr, p.selector == 0 ? look.accent : look.ink);
        art::stroke_line(cr, art::polar(hub, DISC_RADIUS - 8, p.degrees), art::polar(hub, DISC_RADIUS - 2, p.degrees), 2.5);
    }

    const Legend legends[] = {
        {28, 8, {"LEFT MAIN", "202"}, false},  {122, 8, {"RIGHT MAIN", "202"}, false},
        {21, 52, {"LEFT", "AUX", "200"}, false}, {129, 52, {"RIGHT", "AUX", "200"}, false},
        {24, 90, {"OFF"}, true},               {126, 90, {"ALL"}, false},
    };
    for (const Legend& l : legends) {
        art::set_colour(cr, l.warning ? look.accent : look.ink);
        for (size_t k = 0; k < l.lines.size(); ++k)
            art::text_centred(cr, l.lines[k], l.x, l.y + 10.5 * k, 9, art::Typeface::narrow_bold);
    }
    art::set_colour(cr, look.ink);
    art::text_centred(cr, "FUEL", hub.x, 8, 9, art::Typeface::narrow_bold);
    art::text_centred(cr, "TANKS", hub.x, 19, 7, art::Typeface::narrow_bold);
    out.bitmap(PLACARD, placard);
}

// The handle pointing at `degrees`: a long tapered arm with a white index line to the position,
// a short blunt arm behind, and the spindle's nut, drawn about `hub` in the picture.
void make_handle(art::Output& out, const Position& p, const art::Look& look) {
    art::Picture handle(HANDLE_WIDTH, HANDLE_HEIGHT);
    cairo_t* cr = handle.cr();
    const art::Point hub{double(HUB.x - p.at.x), double(HUB.y - p.at.y)};
    cairo_save(cr);
    cairo_translate(cr, hub.x, hub.y);
    cairo_rotate(cr, p.degrees * M_PI / 180);
    // Along +x to the point, along -x the tail.
    cairo_move_to(cr, -17, -4.5);
    cairo_line_to(cr, 6, -5.5);
    cairo_line_to(cr, 27, -2.5);
    cairo_line_to(cr, 32, 0);
    cairo_line_to(cr, 27, 2.5);
    cairo_line_to(cr, 6, 5.5);
    cairo_line_to(cr, -17, 4.5);
    cairo_arc(cr, -17, 0, 4.5, M_PI / 2, 3 * M_PI / 2);
    cairo_close_path(cr);
    art::set_colour(cr, HANDLE_RED);
    cairo_fill_preserve(cr);
    art::set_colour(cr, art::mix(HANDLE_RED, {0, 0, 0}, 0.5));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    art::set_colour(cr, look.ink);
    art::stroke_line(cr, {9, 0}, {28, 0}, 1.6);
    cairo_restore(cr);
    cairo_arc(cr, hub.x, hub.y, 4, 0, 2 * M_PI);
    art::fill_metal(cr, hub.x - 4, hub.y - 4, hub.x + 4, hub.y + 4, look);
    out.bitmap(p.handle, handle);

    art::Picture empty(EMPTY_SIZE, EMPTY_SIZE);
    out.bitmap(p.handle + 3, empty);
}

void make(art::Output& out) {
    const art::Look look = art::day_look();
    make_placard(out, look);
    for (const Position& p : POSITIONS) make_handle(out, p, look);
    art::sound::write_module_sounds(out, "Korvan-Tessal-Fuel-Tank-Selector-2k-v1s");
}

art::RegisterSet registered("fuel_tank_selector", make);

}  // namespace
