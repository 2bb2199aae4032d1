// Pictures and sounds of the first officer's overhead panel.
#include "artset.h"
#include "gauges/overhead/common/overhead_art.h"
#include "overhead_pictures.h"
#include "sound/sounds.h"

namespace overhead_pictures {

namespace {

// The strip's lettering, at the x positions of the controls it names; one size for titles and
// names, the smallest at which the label face still reads at 1:1.
constexpr double TITLE = LABEL_SIZE, NAME = LABEL_SIZE;
constexpr int TITLE_Y = 5, NAME_Y = 64, SUBNAME_Y = 73, SWITCH_TOP_Y = 17;
const std::vector<Lettering> strip_lettering = {
    {14, 50, NAME, "TEST"},
    {43, SUBNAME_Y, NAME, "ALTITUDE"},
    {89, SUBNAME_Y, NAME, "VERT. SPEED"},
    {131, SUBNAME_Y, NAME, "HEADING"},
    {265, 17, 13, "L"},
    {310, 17, 13, "R"},
    {446, NAME_Y, NAME, "PRIME"},
    {473, NAME_Y, NAME, "START"},
    {503, NAME_Y, NAME, "VIB"},
    {545, TITLE_Y, TITLE, "FUEL PUMPS"},
    {533, NAME_Y, NAME, "LEFT"},
    {558, NAME_Y, NAME, "RIGHT"},
    {597, TITLE_Y, TITLE, "BLOWERS"},
    {585, NAME_Y, NAME, "LEFT"},
    {609, NAME_Y, NAME, "RIGHT"},
    {644, TITLE_Y, TITLE, "PITOT HEAT"},
    {632, NAME_Y, NAME, "LEFT"},
    {654, NAME_Y, NAME, "RIGHT"},
    {687, TITLE_Y, TITLE, "OIL DILUTE"},
    {676, NAME_Y, NAME, "LEFT"},
    {698, NAME_Y, NAME, "RIGHT"},
    {742, TITLE_Y, TITLE, "VHF NAV 2"},
    {814, TITLE_Y, TITLE, "ATC TRANSP"},
    {788, 25, NAME, "RPLY"},
    {787, SUBNAME_Y, NAME, "IDENT"},
    {827, SUBNAME_Y, NAME, "TEST"},
    {859, NAME_Y, NAME, "RADIO"},
    {859, SUBNAME_Y, NAME, "MASTER"},
    {904, TITLE_Y, TITLE, "SIGNS"},
    {889, NAME_Y, NAME, "SMOKE"},
    {919, NAME_Y, NAME, "SEAT"},
    {949, TITLE_Y, TITLE, "SMOKE"},
    {949, NAME_Y, NAME, "SHOW"},
    {993, TITLE_Y, TITLE, "LIGHTS"},
    {978, NAME_Y, NAME, "PANEL"},
    {1004, SWITCH_TOP_Y, NAME, "COCKPIT"},  // above its switch: clear of PANEL, the corner screw and the edge
};

}  // namespace

std::vector<Lettering> fo_strip_lettering() {
    std::vector<Lettering> lettering = strip_lettering;
    // The levers' position names, about the levers where the element table places them.
    for (const Lettering& name : magneto_position_lettering(213, 29, 299, 30)) lettering.push_back(name);
    return lettering;
}

}  // namespace overhead_pictures

namespace {

using namespace overhead_pictures;

void make(art::Output& out) {
    make_blank_pictures(out);
    make_toggle(out, overhead::TOGGLE);
    make_radio_master(out);
    make_three_way(out);
    make_fuel_pump(out);
    make_blower(out);
    make_push_button(out);
    make_magneto_group(out);
    make_annunciator(out);
    make_ident_lamp(out);
    make_reply_lamp(out);
    make_compass(out);
    make_lit_labels(out, fo_strip_lettering(), "Korvan-Tessal-FO-Overhead-2k-v1s");
    art::sound::write_module_sounds(out, "Korvan-Tessal-FO-Overhead-2k-v1s");
}

art::RegisterSet registered("fo_overhead", make);

}  // namespace
