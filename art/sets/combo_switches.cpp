// Pictures and sounds of the captain's and first officer's combo switches: the black picture
// that carries their click areas, and their panel click.
#include "artset.h"
#include "gauges/switches/combo_switch/combo_switch_art.h"
#include "sound/sounds.h"
#include "toolkit/picture.h"

namespace {

void make_switch(art::Output& out, const char* gauge) {
    art::Picture black(combo_switch::SWITCH_BLACK_SIZE.x, combo_switch::SWITCH_BLACK_SIZE.y);
    out.bitmap(combo_switch::BLACK, black, art::BitDepth::palette8);
    art::sound::write_module_sounds(out, gauge);
}

art::RegisterSet captains("captains_combo_switch",
                          [](art::Output& out) { make_switch(out, "Korvan-Tessal-Combo-Switch-2k-v1s"); });
art::RegisterSet first_officers("fo_combo_switch",
                                [](art::Output& out) { make_switch(out, "Korvan-Tessal-Combo-Switch-2k-v1sfo"); });

}  // namespace
