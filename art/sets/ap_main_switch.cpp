// Pictures of the autopilot main switch: a small plate lettered ON above and OFF below a lever
// switch, once with the lever down and once with it up.
#include "artset.h"
#include "gauges/autopilot/main_switch/main_switch_art.h"
#include "toolkit/parts.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"

namespace {

using namespace ap_main_switch;

constexpr int LEVER_TOP = 12, LEVER_HEIGHT = 46;  // the lever's own box on the plate

void make_switch(art::Output& out, unsigned number, art::LeverPosition position) {
    const art::Look look = art::day_look();
    art::Picture plate(WIDTH, HEIGHT);
    cairo_t* cr = plate.cr();
    art::rounded_rect(cr, 0.5, 0.5, WIDTH - 1, HEIGHT - 1, 4);
    art::set_colour(cr, look.face);
    cairo_fill(cr);
    art::set_colour(cr, look.ink);
    art::text_centred(cr, "ON", WIDTH / 2.0, 6.5, 8);
    art::text_centred(cr, "OFF", WIDTH / 2.0, HEIGHT - 6.5, 8);

    art::Picture lever(WIDTH, LEVER_HEIGHT);
    art::draw_lever_switch(lever, position, look);
    cairo_set_source_surface(cr, lever.surface(), 0, LEVER_TOP);
    cairo_paint(cr);
    out.bitmap(number, plate, art::BitDepth::palette8);
}

void make(art::Output& out) {
    make_switch(out, LEVER_DOWN, art::LeverPosition::down);
    make_switch(out, LEVER_UP, art::LeverPosition::up);
}

art::RegisterSet registered("ap_main_switch", make);

}  // namespace
