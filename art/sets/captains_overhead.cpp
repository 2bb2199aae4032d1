// Pictures and sounds of the captain's overhead panel.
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
    {65, TITLE_Y, TITLE, "LIGHTS"},
    {11, SWITCH_TOP_Y, NAME, "ICE"},  // above its switch: clear of COCKPIT, the corner screw and the edge
    {27, NAME_Y, NAME, "COCKPIT"},
    {62, NAME_Y, NAME, "LANDING"},
    {51, SUBNAME_Y, NAME, "LEFT"},
    {74, SUBNAME_Y, NAME, "RIGHT"},
    {97, NAME_Y, NAME, "BEACON"},
    {124, NAME_Y, NAME, "NAV"},
    {162, NAME_Y, NAME, "BATT"},
    {203, NAME_Y, NAME, "GENERATORS"},
    {188, SUBNAME_Y, NAME, "LEFT"},
    {217, SUBNAME_Y, NAME, "RIGHT"},
    {271, TITLE_Y, TITLE, "VHF COMM"},
    {335, TITLE_Y, TITLE, "VHF NAV 1"},
    {398, TITLE_Y, TITLE, "ADF"},
    {454, 50, NAME, "TEST"},
    {483, SUBNAME_Y, NAME, "ALTITUDE"},
    {529, SUBNAME_Y, NAME, "VERT. SPEED"},
    {571, SUBNAME_Y, NAME, "HEADING"},
    {712, 17, 13, "L"},
    {757, 17, 13, "R"},
    {888, NAME_Y, NAME, "PRIME"},
    {915, NAME_Y, NAME, "START"},
    {945, NAME_Y, NAME, "VIB"},
    {987, TITLE_Y, TITLE, "FUEL PUMPS"},
    {975, NAME_Y, NAME, "LEFT"},
    {1000, NAME_Y, NAME, "RIGHT"},
    {1012, 38, NAME, "BLOWERS", -90},  // upwards beside its switch, which the panel edge cuts
};

}  // namespace

std::vector<Lettering> captains_strip_lettering() {
    std::vector<Lettering> lettering = strip_lettering;
    // The levers' position names, about the levers where the element table places them.
    for (const Lettering& name : magneto_position_lettering(658, 29, 748, 30)) lettering.push_back(name);
    return lettering;
}

}  // namespace overhead_pictures

namespace {

using namespace overhead_pictures;

void make(art::Output& out) {
    make_blank_pictures(out);
    make_toggle(out, overhead::TOGGLE);
    make_toggle(out, overhead::GENERATOR);
    make_landing_toggle(out);
    make_three_way(out);
    make_fuel_pump(out);
    make_blower(out);
    make_battery(out);
    make_push_button(out);
    make_magneto_group(out);
    make_annunciator(out);
    make_ident_lamp(out);
    make_compass(out);
    make_lit_labels(out, captains_strip_lettering(), "Korvan-Tessal-Captains-Overhead-2k-v1s");
    art::sound::write_module_sounds(out, "Korvan-Tessal-Captains-Overhead-2k-v1s");
}

art::RegisterSet registered("captains_overhead", make);

}  // namespace
